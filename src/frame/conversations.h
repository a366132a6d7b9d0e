// The story's conversations: nine groups (text_group 1..9) of rows numbered from 0, each row a
// speaker (0 the hero, 1 the ship's AI), its dialog action (click_action 0..16) and its line in
// English and Spanish. Groups 1 and 2 have a first-contract and a later-contract version; both
// languages have the same rows, speakers and actions.
//
// Two marks stand in the lines and are filled in when a conversation loads: kQuotaMark (the
// contract's quota with thousands commas) and kNameMark (the player's name). A "#" breaks a line.
#pragma once

#include <string>
#include <vector>

namespace game {

constexpr int kConversationGroups = 9;
constexpr const char* kQuotaMark = "{QUOTA}";
constexpr const char* kNameMark = "{NAME}";

struct ConversationRow {
  int speaker;      // portrait_char: 0 the hero, 1 the AI
  int action;       // click_action
  const char* english;
  const char* spanish;
  const char* line(int language_id) const { return language_id == 0 ? english : spanish; }
};

// The rows of a group (1..9); `later` picks the later-contract version of groups 1 and 2.
// Empty for a group outside 1..9.
const std::vector<ConversationRow>& conversation_rows(int text_group, bool later);

}  // namespace game
