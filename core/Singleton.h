#pragma once
// A process-wide service created on first use and kept until the process ends. T derives from
// Singleton<T> and has a public parameterless constructor; services that must start again do so
// through their own initialisation, never by replacing the instance.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    // Never destroyed: services may still be reached while other statics shut down.
    static T* instance = new T();
    return *instance;
  }

 protected:
  Singleton() = default;
};
