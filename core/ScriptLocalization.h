/*
 * Turns term keys into compiler-checked names, so that a mistyped accessor fails to build where a
 * mistyped key string would not. The class holds no state and its functions are static, so no
 * instance is needed. Each call returns a new string that the caller owns.
 */
#pragma once
// Read-only accessors, one per term that the code names directly; each returns the term's text in the
// current language, as GameLocalize::GetText does. The names are the terms (without "ui/" in `ui`).
#include <string>

// Bind a result to a std::string, not to a std::string_view: the returned string is a temporary,
// and a view of it dangles once the full expression ends. Fetch the text again after a language
// change, because a stored copy does not follow it.
class ScriptLocalization {
 public:
  static std::string CLAIM();
  static std::string CLAIMED();
  static std::string tut_battle_pass_desc();
  static std::string tut_battle_pass_content();
  static std::string piggy_empty();
  static std::string STAGE();

  // The interface texts, terms "ui/<name>".
  class ui {
   public:
    // The scope stands for the key's prefix: ScriptLocalization::ui::loading() reads "ui/loading",
    // whereas STAGE() above reads plain "STAGE". Moving a declaration between the two scopes
    // therefore has to go with a change of its key.
    static std::string loading();
    static std::string tap_to_continue();
    static std::string rewards_name();
    static std::string play();
    static std::string next_day_in_format();
    static std::string ask_backup();
    static std::string restore();
    static std::string backup();
    static std::string notice();
    static std::string notife_error();
    static std::string restore_success();
    static std::string backup_success();
    static std::string transaction_fail();
    static std::string transaction_success();
    static std::string restore_fail();
    static std::string easy();
    static std::string normal();
    static std::string hard();
    static std::string unlock_now();
    static std::string unlocked();
    static std::string full_artifact_description();
    static std::string event_quest_ended();
    static std::string gift_code_not_found();
    static std::string battle_pass_event_free_tile();
    static std::string battle_pass_event_button_active();
    static std::string battle_pass_event_premium_pass();
    static std::string battle_pass_event_bonus();
    static std::string battle_pass_event_bonus_content();
    static std::string battle_pass_event_free();
    static std::string notice_enable_autdo_skill();
    static std::string notice_enable_x2_speed();
    static std::string piggy_ads_button_iap();
    static std::string piggy_ads_button_iap_no_coin();
    static std::string try_artifact_elcid();
    static std::string try_artifact_demeter();
    static std::string pandora_box_description();
    static std::string open_box();
    static std::string refresh_after_format();
    static std::string promotion_2();
    static std::string notice_choose_gift();
    static std::string not_play_hell_notice();
    static std::string update_server();
    static std::string update_version();
    static std::string premium_unlock_artifact_notice();
    static std::string popup_tour();
  };
};
