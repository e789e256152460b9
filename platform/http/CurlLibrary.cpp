// libcurl, opened by the first call into it (engine/core/LazyLibrary.h).
#include <curl/curl.h>

#include <cstdarg>

#include "engine/core/LazyLibrary.h"

static_assert(LIBCURL_VERSION_MAJOR >= 7, "libcurl.so.4 is the file name of libcurl 7 and 8");

namespace {
engine::LazyLibrary curlLibrary("libcurl.so.4");
}  // namespace

#define CURL_FUNCTION(ret, name, params, args) LAZY_LIBRARY_FUNCTION(curlLibrary, ret, name, params, args)

CURL_FUNCTION(CURLcode, curl_global_init, (long flags), (flags))
CURL_FUNCTION(CURL*, curl_easy_init, (void), ())
CURL_FUNCTION(void, curl_easy_cleanup, (CURL * curl), (curl))
CURL_FUNCTION(const char*, curl_easy_strerror, (CURLcode code), (code))
CURL_FUNCTION(char*, curl_easy_escape, (CURL * handle, const char* string, int length), (handle, string, length))
CURL_FUNCTION(void, curl_free, (void* p), (p))
CURL_FUNCTION(curl_slist*, curl_slist_append, (curl_slist * list, const char* data), (list, data))
CURL_FUNCTION(void, curl_slist_free_all, (curl_slist * list), (list))
CURL_FUNCTION(CURLM*, curl_multi_init, (void), ())
CURL_FUNCTION(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
CURL_FUNCTION(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy))
CURL_FUNCTION(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy))
CURL_FUNCTION(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))
CURL_FUNCTION(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* queued), (multi, queued))

// The two variadic calls take one argument after the option, whose type the option's number range
// gives; it is passed on as that type.
extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  static const auto real = reinterpret_cast<decltype(&::curl_easy_setopt)>(curlLibrary.Symbol("curl_easy_setopt"));
  va_list arg;
  va_start(arg, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT)
    result = real(curl, option, va_arg(arg, long));
  else if (option < CURLOPTTYPE_OFF_T || option >= CURLOPTTYPE_BLOB)
    result = real(curl, option, va_arg(arg, void*));  // data, callbacks and blobs: all pointers
  else
    result = real(curl, option, va_arg(arg, curl_off_t));
  va_end(arg);
  return result;
}

extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  static const auto real = reinterpret_cast<decltype(&::curl_easy_getinfo)>(curlLibrary.Symbol("curl_easy_getinfo"));
  va_list arg;
  va_start(arg, info);
  void* out = va_arg(arg, void*);  // every kind of information is written through a pointer
  va_end(arg);
  return real(curl, info, out);
}
