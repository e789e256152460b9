/*
 * Gathers fixed texts as compile-time string views in a single struct, so that code refers to a
 * checked identifier instead of repeating a literal. The same views are listed again in one array
 * for code that walks the whole set. Two static functions build the one text that varies, joining
 * a stage number and a difficulty. There is no state: nothing has to be created or called first.
 */
#pragma once
// The game's analytics vocabulary: event, parameter and user-property names, parameter values, and the
// location and source texts screens pass in; and the level name of level events.
#include <array>
#include <string>
#include <string_view>

#include "battle/DifficultyType.h"

// Used as a named scope: all its members are static, so no object is needed. No two of the texts
// are equal, so a text found in kAll identifies one member.
struct AnalyticsConstants {
  // Each view points at a string literal, which lives as long as the program, so a copy of the
  // view can be kept without owning the text. Static constexpr members are implicitly inline, so
  // the header can be included by many source files without a separate definition.
  static constexpr std::string_view coin = "coin";
  static constexpr std::string_view result = "result";
  static constexpr std::string_view victory = "victory";
  static constexpr std::string_view lose = "lose";
  // Inside this struct the plain name exp means this text and hides the maths function of that
  // name; the same goes for time further down.
  static constexpr std::string_view exp = "exp";
  static constexpr std::string_view treasure_chest = "treasure_chest";
  static constexpr std::string_view campaign = "campaign";
  static constexpr std::string_view olympus = "olympus";
  static constexpr std::string_view endless = "endless";
  static constexpr std::string_view seven_reward = "seven_reward";
  static constexpr std::string_view promo_corner = "promo_corner";
  static constexpr std::string_view achievement = "achievement";
  static constexpr std::string_view magic_book_shop = "magic_book_shop";
  static constexpr std::string_view magic_book_ads = "magic_book_ads";
  static constexpr std::string_view shop = "shop";
  static constexpr std::string_view upgrade_skill = "upgrade_skill";
  static constexpr std::string_view stage_current = "stage_current";
  static constexpr std::string_view popup_stage = "popup_stage";
  static constexpr std::string_view popup_shop = "popup_shop";
  static constexpr std::string_view popup_magicbook = "popup_magicbook";
  static constexpr std::string_view character_view = "character_view";
  static constexpr std::string_view popup_achievement = "popup_achievement";
  static constexpr std::string_view home = "home";
  static constexpr std::string_view reward_video = "reward_video";
  static constexpr std::string_view interstitial = "interstitial";
  static constexpr std::string_view ads_impression = "ads_impression";
  static constexpr std::string_view ads_complete = "ads_complete";
  static constexpr std::string_view ads_button_show = "ads_button_show";
  static constexpr std::string_view pause = "pause";
  // Separate from lose above: victory, lose and defeat are three different texts and do not stand
  // in for one another.
  static constexpr std::string_view defeat = "defeat";
  static constexpr std::string_view iap_purchased = "iap_purchased";
  static constexpr std::string_view iap_click = "iap_click";
  static constexpr std::string_view character_view_ads = "character_view_ads";
  static constexpr std::string_view artifact_unlocked = "artifact_unclocked";
  static constexpr std::string_view skill_upgraded = "skill_upgraded";
  static constexpr std::string_view talent_upgraded = "talent_upgraded";
  static constexpr std::string_view olympus_start = "olympus_start";
  static constexpr std::string_view olympus_end = "olympus_end";
  static constexpr std::string_view time = "time";
  static constexpr std::string_view endless_start = "endless_start";
  static constexpr std::string_view endless_end = "endless_end";
  static constexpr std::string_view level_unlocked = "level_unlocked";
  static constexpr std::string_view day_current = "day_current";
  static constexpr std::string_view number_purchased = "number_purchased";
  static constexpr std::string_view money = "money";
  static constexpr std::string_view earn_currency = "earn_currency";
  static constexpr std::string_view spend_currency = "spend_currency";
  static constexpr std::string_view number_show_reward_ad = "number_show_reward_ad";
  static constexpr std::string_view number_show_inter_ad = "number_show_inter_ad";
  static constexpr std::string_view popup_promo = "popup_promo";
  static constexpr std::string_view event_quest = "event_quest";
  // This and the other token entries hold only the label, the same text as the identifier, and no
  // token.
  static constexpr std::string_view operator_auth_token = "operator_auth_token";
  static constexpr std::string_view auth_token_other = "auth_token_other";
  static constexpr std::string_view operator_account_name = "operator_account_name";
  static constexpr std::string_view test = "test";
  static constexpr std::string_view battle_event = "battle_event";
  static constexpr std::string_view total_day_play = "total_day_play";
  static constexpr std::string_view total_time_play = "total_time_play";
  static constexpr std::string_view piggy_ads = "piggy_ads";
  static constexpr std::string_view pandora_chest = "pandora_chest";
  static constexpr std::string_view panel_promo = "panel_promo";
  static constexpr std::string_view chrismas = "chrismas";
  static constexpr std::string_view daily_reward_ads = "daily_reward_ads";
  static constexpr std::string_view purchase_fail = "purchase_fail";
  static constexpr std::string_view content = "content";
  // Begins with the whole text of magic_book_ads, as magic_book_ads_use does, so these have to be
  // told apart by comparing full texts and not prefixes.
  static constexpr std::string_view magic_book_ads_showed = "magic_book_ads_showed";
  static constexpr std::string_view magic_book_ads_use = "magic_book_ads_use";
  static constexpr std::string_view magic_book_use = "magic_book_use";
  static constexpr std::string_view tut_point = "tut_point";
  // The start texts of the tournament are three distinct values: this one, tournament_click_start
  // and tournament_start_ai. Comparing by prefix would confuse this one with the last.
  static constexpr std::string_view tournament_start = "tournament_start";
  static constexpr std::string_view tournament_click_start = "tournament_click_start";
  static constexpr std::string_view tournament_start_ai = "tournament_start_ai";
  static constexpr std::string_view tournament_end = "tournament_end";
  static constexpr std::string_view tournament = "tournament";
  static constexpr std::string_view tournament_energy = "tournament_energy";
  static constexpr std::string_view tournament_chest = "tournament_chest";
  static constexpr std::string_view crystal = "crystal";
  static constexpr std::string_view edit_name = "edit_name";
  static constexpr std::string_view sort_type = "sort_type";
  static constexpr std::string_view auth_token = "auth_token";
  static constexpr std::string_view elo = "elo";
  static constexpr std::string_view name = "name";
  static constexpr std::string_view country_code = "country_code";
  static constexpr std::string_view rank = "rank";
  static constexpr std::string_view premium = "premium";
  // The last name, at index 85 of kAll. A new name needs its declaration, an entry at the same
  // position in kAll and a larger array size. With the size left alone the extra entry does not
  // compile; with the size raised but the entry forgotten, the array ends in an empty view.
  static constexpr std::string_view tournament_bet = "tournament_bet";

  // Every name above, in declaration order.
  static constexpr std::array<std::string_view, 86> kAll = {
      coin,
      result,
      victory,
      lose,
      exp,
      treasure_chest,
      campaign,
      olympus,
      endless,
      seven_reward,
      promo_corner,
      achievement,
      magic_book_shop,
      magic_book_ads,
      shop,
      upgrade_skill,
      stage_current,
      popup_stage,
      popup_shop,
      popup_magicbook,
      character_view,
      popup_achievement,
      home,
      reward_video,
      interstitial,
      ads_impression,
      ads_complete,
      ads_button_show,
      pause,
      defeat,
      iap_purchased,
      iap_click,
      character_view_ads,
      artifact_unlocked,
      skill_upgraded,
      talent_upgraded,
      olympus_start,
      olympus_end,
      time,
      endless_start,
      endless_end,
      level_unlocked,
      day_current,
      number_purchased,
      money,
      earn_currency,
      spend_currency,
      number_show_reward_ad,
      number_show_inter_ad,
      popup_promo,
      event_quest,
      operator_auth_token,
      auth_token_other,
      operator_account_name,
      test,
      battle_event,
      total_day_play,
      total_time_play,
      piggy_ads,
      pandora_chest,
      panel_promo,
      chrismas,
      daily_reward_ads,
      purchase_fail,
      content,
      magic_book_ads_showed,
      magic_book_ads_use,
      magic_book_use,
      tut_point,
      tournament_start,
      tournament_click_start,
      tournament_start_ai,
      tournament_end,
      tournament,
      tournament_energy,
      tournament_chest,
      crystal,
      edit_name,
      sort_type,
      auth_token,
      elo,
      name,
      country_code,
      rank,
      premium,
      tournament_bet};

  // "<stage>_<difficulty>" in decimal: (3, NORMAL) gives "3_1", (4, NONE) gives "4_-1".
  static std::string GetStageName(int stage, DifficultyType difficulty) {
    // The cast selects the int overload below, so both forms give the same text and the format is
    // written in one place. The number comes from the enumerator's value, so renumbering
    // DifficultyType would change the texts.
    return GetStageName(stage, static_cast<int>(difficulty));
  }
  // For callers that hold the difficulty as a plain number. Neither argument is range-checked:
  // (12, 2) gives "12_2", and a negative number keeps its minus sign. The result is a new string
  // owned by the caller, unlike the views above.
  static std::string GetStageName(int stage, int difficultyType) {
    return std::to_string(stage) + "_" + std::to_string(difficultyType);
  }
};
