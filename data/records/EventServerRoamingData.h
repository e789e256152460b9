#pragma once
// The operator consoles' sign-ins on this device, kept apart from the player's save in the preference
// "operator_user_data". Only the two account names are stored; the login tokens live in memory for the
// run and are never written or logged. Keys "02" and "04" of older records are ignored when read and
// dropped at the next write.
#include <string>
#include <string_view>

#include "data/ISaveRoamingData.h"

class EventServerRoamingData : public ISaveRoamingData {
 public:
  static constexpr std::string_view kPrefsKey = "operator_user_data";

  // The process-wide record: read from the preference on first use (an empty record when the
  // preference is empty or does not read).
  static EventServerRoamingData& Stored();
  // Forgets the loaded record, so the next use reads the preference again.
  static void Unload();

  const std::string& UserName() const { return m_userNameEvent; }
  void SetUserName(std::string_view v) { m_userNameEvent = std::string(v); }
  const std::string& AuthToken() const { return m_authTokenEvent; }
  void SetAuthToken(std::string_view v) { m_authTokenEvent = std::string(v); }
  const std::string& UserNameGiftCode() const { return m_userNameGiftCode; }
  void SetUserNameGiftCode(std::string_view v) { m_userNameGiftCode = std::string(v); }
  const std::string& AuthTokenGiftCode() const { return m_authTokenGiftCode; }
  void SetAuthTokenGiftCode(std::string_view v) { m_authTokenGiftCode = std::string(v); }

  // Writes the preference (and the preferences file); the flag has no effect.
  bool SaveRoamingData(bool canSaveCloud) override;
  // Queues under its own key, apart from the player record's "user_data".
  void RequestSaveRoamingData(bool canSaveCloud) override;
  void RefreshData() override {}

  // The preference text of this record.
  std::string ToJson() const;
  // An empty record for a text that does not read.
  static EventServerRoamingData FromJson(std::string_view text);

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("01", self.m_userNameEvent);
    v("03", self.m_userNameGiftCode);
  }

 private:
  std::string m_userNameEvent;
  std::string m_authTokenEvent;  // memory only
  std::string m_userNameGiftCode;
  std::string m_authTokenGiftCode;  // memory only
};
