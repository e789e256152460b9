/*
 * Binds each accessor to one fixed key and forwards it to GameLocalize::GetText on every call.
 * Nothing is cached here, so a text is as current as the call that fetched it, and a caller that
 * keeps the string keeps the old text after a language change. The keys are plain literals that
 * the compiler cannot check against the term table. A new term needs a declaration in the class
 * and a definition here with the matching key.
 */
#include "core/ScriptLocalization.h"

#include "core/GameLocalize.h"

// The top-level terms are passed without a prefix, and their capitals are part of the key. CLAIM
// and CLAIMED are two separate lookups; neither text is built from the other.
std::string ScriptLocalization::CLAIM() { return GameLocalize::GetText("CLAIM"); }
std::string ScriptLocalization::CLAIMED() { return GameLocalize::GetText("CLAIMED"); }
// This key and the next have no "ui/" prefix, unlike the battle_pass_event keys below, so moving
// either accessor into ui would also mean changing its term.
std::string ScriptLocalization::tut_battle_pass_desc() { return GameLocalize::GetText("tut_battle_pass_desc"); }
std::string ScriptLocalization::tut_battle_pass_content() { return GameLocalize::GetText("tut_battle_pass_content"); }
// Kept outside ui, while the piggy_ads keys are inside it; the accessor's scope has to agree with
// the key's prefix.
std::string ScriptLocalization::piggy_empty() { return GameLocalize::GetText("piggy_empty"); }
std::string ScriptLocalization::STAGE() { return GameLocalize::GetText("STAGE"); }

// From here on the key is "ui/" plus the function name: ui::loading() asks for "ui/loading", and a
// bare "loading" would be another term. As ui is a nested class and not a namespace, each
// definition has to be qualified with both class names.
std::string ScriptLocalization::ui::loading() { return GameLocalize::GetText("ui/loading"); }
std::string ScriptLocalization::ui::tap_to_continue() { return GameLocalize::GetText("ui/tap_to_continue"); }
std::string ScriptLocalization::ui::rewards_name() { return GameLocalize::GetText("ui/rewards_name"); }
std::string ScriptLocalization::ui::play() { return GameLocalize::GetText("ui/play"); }
// No arguments go to GetText, so the text comes back as the lookup gives it and any filling in of
// values is left to the caller.
std::string ScriptLocalization::ui::next_day_in_format() { return GameLocalize::GetText("ui/next_day_in_format"); }
std::string ScriptLocalization::ui::ask_backup() { return GameLocalize::GetText("ui/ask_backup"); }
std::string ScriptLocalization::ui::restore() { return GameLocalize::GetText("ui/restore"); }
std::string ScriptLocalization::ui::backup() { return GameLocalize::GetText("ui/backup"); }
std::string ScriptLocalization::ui::notice() { return GameLocalize::GetText("ui/notice"); }
// The key has to match the term table letter for letter, so this spelling can change only together
// with the table's.
std::string ScriptLocalization::ui::notife_error() { return GameLocalize::GetText("ui/notife_error"); }
std::string ScriptLocalization::ui::restore_success() { return GameLocalize::GetText("ui/restore_success"); }
std::string ScriptLocalization::ui::backup_success() { return GameLocalize::GetText("ui/backup_success"); }
std::string ScriptLocalization::ui::transaction_fail() { return GameLocalize::GetText("ui/transaction_fail"); }
std::string ScriptLocalization::ui::transaction_success() { return GameLocalize::GetText("ui/transaction_success"); }
std::string ScriptLocalization::ui::restore_fail() { return GameLocalize::GetText("ui/restore_fail"); }
// This and the next two are independent lookups; nothing here maps a difficulty value to a text,
// so the caller picks the accessor.
std::string ScriptLocalization::ui::easy() { return GameLocalize::GetText("ui/easy"); }
std::string ScriptLocalization::ui::normal() { return GameLocalize::GetText("ui/normal"); }
std::string ScriptLocalization::ui::hard() { return GameLocalize::GetText("ui/hard"); }
std::string ScriptLocalization::ui::unlock_now() { return GameLocalize::GetText("ui/unlock_now"); }
std::string ScriptLocalization::ui::unlocked() { return GameLocalize::GetText("ui/unlocked"); }
std::string ScriptLocalization::ui::full_artifact_description() { return GameLocalize::GetText("ui/full_artifact_description"); }
std::string ScriptLocalization::ui::event_quest_ended() { return GameLocalize::GetText("ui/event_quest_ended"); }
std::string ScriptLocalization::ui::gift_code_not_found() { return GameLocalize::GetText("ui/gift_code_not_found"); }
std::string ScriptLocalization::ui::battle_pass_event_free_tile() { return GameLocalize::GetText("ui/battle_pass_event_free_tile"); }
std::string ScriptLocalization::ui::battle_pass_event_button_active() { return GameLocalize::GetText("ui/battle_pass_event_button_active"); }
std::string ScriptLocalization::ui::battle_pass_event_premium_pass() { return GameLocalize::GetText("ui/battle_pass_event_premium_pass"); }
// This key is also the beginning of the next one, but both are passed whole and name different
// terms.
std::string ScriptLocalization::ui::battle_pass_event_bonus() { return GameLocalize::GetText("ui/battle_pass_event_bonus"); }
std::string ScriptLocalization::ui::battle_pass_event_bonus_content() { return GameLocalize::GetText("ui/battle_pass_event_bonus_content"); }
std::string ScriptLocalization::ui::battle_pass_event_free() { return GameLocalize::GetText("ui/battle_pass_event_free"); }
// Here too the spelling belongs to the key; renaming the function alone is harmless to the lookup,
// while editing the literal asks for another term.
std::string ScriptLocalization::ui::notice_enable_autdo_skill() { return GameLocalize::GetText("ui/notice_enable_autdo_skill"); }
std::string ScriptLocalization::ui::notice_enable_x2_speed() { return GameLocalize::GetText("ui/notice_enable_x2_speed"); }
std::string ScriptLocalization::ui::piggy_ads_button_iap() { return GameLocalize::GetText("ui/piggy_ads_button_iap"); }
std::string ScriptLocalization::ui::piggy_ads_button_iap_no_coin() { return GameLocalize::GetText("ui/piggy_ads_button_iap_no_coin"); }
// The artifact's name is part of the key and not a parameter, so a further artifact needs its own
// accessor and term.
std::string ScriptLocalization::ui::try_artifact_elcid() { return GameLocalize::GetText("ui/try_artifact_elcid"); }
std::string ScriptLocalization::ui::try_artifact_demeter() { return GameLocalize::GetText("ui/try_artifact_demeter"); }
std::string ScriptLocalization::ui::pandora_box_description() { return GameLocalize::GetText("ui/pandora_box_description"); }
std::string ScriptLocalization::ui::open_box() { return GameLocalize::GetText("ui/open_box"); }
// As with next_day_in_format, the text is returned without any values put into it.
std::string ScriptLocalization::ui::refresh_after_format() { return GameLocalize::GetText("ui/refresh_after_format"); }
// The digit is part of the key, not an argument or a plural count.
std::string ScriptLocalization::ui::promotion_2() { return GameLocalize::GetText("ui/promotion_2"); }
std::string ScriptLocalization::ui::notice_choose_gift() { return GameLocalize::GetText("ui/notice_choose_gift"); }
std::string ScriptLocalization::ui::not_play_hell_notice() { return GameLocalize::GetText("ui/not_play_hell_notice"); }
std::string ScriptLocalization::ui::update_server() { return GameLocalize::GetText("ui/update_server"); }
std::string ScriptLocalization::ui::update_version() { return GameLocalize::GetText("ui/update_version"); }
std::string ScriptLocalization::ui::premium_unlock_artifact_notice() { return GameLocalize::GetText("ui/premium_unlock_artifact_notice"); }
std::string ScriptLocalization::ui::popup_tour() { return GameLocalize::GetText("ui/popup_tour"); }
