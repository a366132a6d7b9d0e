/*
 * Builds the score board's HTTP queries, sends them and turns the matching replies into texts, a
 * number and the rows of name_list. A send keeps the request's id in the caller, and the reply
 * operation for that id field takes the text only when the id matches. An id field holds one
 * request, so a newer send into it makes the older reply be ignored. The config file is read again
 * for each request, so an edited address or multiplier applies from the next one. Splitting reuses
 * one vector in the caller, whose pieces last only until the next split.
 */
#include "online/score_board.h"

#include <cmath>
#include <cstdio>

#include "frame/globals.h"
#include "frame/widgets.h"
#include "online/score_protocol.h"

namespace game {

namespace sp = score_protocol;

namespace {

constexpr double kMultiplierMax = 1e8;  // ids up to 90,000,000 times this stay below 2^53
constexpr size_t kListBodyMax = 64 * 1024;

// A search limited to position 0 compares the start of s alone and does not scan the rest.
bool starts_with(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// Whole numbers as plain digits (the ids and the multiplier stay far below 2^53).
std::string whole_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
  return buf;
}

// The fraction is dropped before the product, so the result is a whole multiple of the multiplier:
// id 12.7 with multiplier 1000 gives "12000", not "12700".
std::string encoded_id(double player_id) {
  return whole_text(std::floor(player_id) * score_board_settings().multiplier);
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Length of the UTF-8 sequence that starts at s[i] (0 when it is not valid UTF-8), and the code
// point it encodes.
size_t utf8_sequence(const std::string& s, size_t i, unsigned& cp) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  // The lead byte gives the length and the top bits of the code point. C0, C1 and F5 upwards can
  // start no valid sequence and fall through to 0.
  if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 2, then 130, then 8364 (U+20AC).
    cp = (cp << 6) | (d & 0x3F);
  }
  const unsigned min[] = {0, 0, 0x80, 0x800, 0x10000};
  // min is indexed by the length and rejects overlong forms: E0 80 AF decodes to 0x2F, below the
  // 0x800 that three bytes need. Surrogates and values past U+10FFFF are refused too.
  if (cp < min[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool all_digits(const std::string& s, size_t max_digits) {
  if (s.empty() || s.size() > max_digits) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A reply is taken only from a request that completed with HTTP 200.
bool completed_ok(const rt::HttpReply& reply) {
  return reply.status >= 0 && reply.http_status == 200;
}

// Keeps the reply's text in `kept` when it answers the request `id`; returns the kept text.
const std::string& take_text(int id, const rt::HttpReply& reply, std::string& kept) {
  // The test id >= 0 keeps a caller that has sent nothing (-1) from matching any reply. The id is
  // not cleared afterwards, and a reply that is not taken leaves the earlier text to be returned.
  if (id >= 0 && reply.id == id && completed_ok(reply)) kept = reply.result;
  return kept;
}

int send_get(const std::string& query) { return rt::http_get(score_board_url(query)); }

// Name and score are percent-encoded here, so callers pass them raw; the replace request appends
// its own "&r=" to this result.
std::string insert_query(const char* kind, const std::string& name, const std::string& score_text,
                         double player_id) {
  return std::string("f=") + kind + "&n=" + url_encode(name) + "&s=" + url_encode(score_text) +
         "&u=" + encoded_id(player_id);
}

// The two inserts: cleaned, trimmed, and a default when nothing (or a single blank) is left.
std::string insert_name(const std::string& name, const std::string& fallback) {
  // Cleaning comes before trimming because a removed separator can expose a blank at the edge: "|
  // Bob" becomes " Bob", then "Bob".
  const std::string n = trim_string(score_name_clean(name));
  return n.empty() || n == " " ? fallback : n;
}

}  // namespace

// ---- settings ----

double score_board_default_multiplier() { return KELMAR_SCORE_ID_MULTIPLIER; }

namespace {

// The config file, or false when there is none.
bool read_config(rt::IniDoc& ini) {
  std::string text;
  if (!rt::file_read_all(kScoreBoardConfigFile, text)) return false;
  ini.parse(text);
  return true;
}

// An http(s) address of the config file without its trailing "/", or "" when it is none.
std::string config_address(const rt::IniDoc& ini, const char* section) {
  std::string address = trim_string(ini.read_string(section, "address", ""));
  while (!address.empty() && address.back() == '/') address.pop_back();
  const bool http = starts_with(address, "http://") || starts_with(address, "https://");
  return http && address.find("://") + 3 < address.size() ? address : std::string();
}

}  // namespace

// The defaults are filled in first, so each early return or refused value still leaves a complete
// result. Address and multiplier are judged separately; a bad one does not discard the other.
ScoreBoardSettings score_board_settings() {
  ScoreBoardSettings s;
  s.address = sp::kDefaultAddress;
  s.multiplier = score_board_default_multiplier();
  rt::IniDoc ini;
  if (!read_config(ini)) return s;
  const std::string address = config_address(ini, "scoreboard");
  if (!address.empty()) s.address = address;
  const double m = ini.read_real("scoreboard", "multiplier", s.multiplier);
  // A fraction such as 2.5 is refused because encoded ids must be whole numbers; a NaN fails the
  // first comparison and keeps the default too.
  if (m >= 1 && m <= kMultiplierMax && m == std::floor(m)) s.multiplier = m;
  return s;
}

WebboardSettings webboard_settings() {
  WebboardSettings s;
  s.tagid = kWebboardDefaultTagId;
  rt::IniDoc ini;
  if (!read_config(ini)) return s;
  s.address = config_address(ini, "webboard");
  const std::string tag = trim_string(ini.read_string("webboard", "tagid", ""));
  // The length test seeds the flag and the loop can only lower it, so an empty tag fails without
  // entering the loop.
  bool letters = tag.size() == 16;
  for (char c : tag) letters = letters && c >= 'a' && c <= 'z';
  if (letters) s.tagid = tag;
  return s;
}

// The name_list entries are handed over as a pointer into the vector's storage. gsGet_List_Result
// replaces that storage, so the pointer must not be used after a new list is taken.
void ScoreBoardCaller::reflect_score_board(rt::Fields& f) {
  RT_FIELD(f, list);
  RT_FIELD(f, inss);
  RT_FIELD(f, insm);
  RT_FIELD(f, lowRow);
  RT_FIELD(f, hs);
  RT_FIELD(f, phs);
  RT_FIELD(f, rnk);
  RT_FIELD(f, rowcount);
  RT_FIELD(f, idcheck);
  RT_FIELD(f, inss_text);
  RT_FIELD(f, insm_text);
  RT_FIELD(f, lowRow_text);
  RT_FIELD(f, idcheck_text);
  // The rows as they stand (read by index; a write changes an entry, never the count).
  f.texts("name_list", name_list.data(), static_cast<int>(name_list.size()));
}

// ---- helpers ----

const std::vector<std::string>& gsString_Explode(ScoreBoardCaller& self, const std::string& text,
                                                 char separator) {
  // The result vector is emptied before text is read, so text must not be an element of self.brk.
  // A caller that splits the pieces again has to copy them first.
  self.brk.clear();
  std::string piece;
  for (char c : text) {
    if (c == separator) {
      self.brk.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) self.brk.push_back(piece);
  return self.brk;
}

// Dividing the draw by the multiplier keeps the encoded id within the drawn range. With 3 digits
// and multiplier 10, a draw of 728 gives id 72, which travels as 720; a draw below the multiplier
// gives 0.
double gsCreate_ID(int digits) {
  rt::randomize();
  const double drawn = std::floor(rt::random(std::pow(9.0, digits)));
  return std::floor(drawn / score_board_settings().multiplier);
}

std::string score_name_clean(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == sp::kRowSeparator || c == sp::kFieldSeparator || is_control(c)) continue;
    // C1 controls, U+0080 to U+009F, are two bytes: C2 80 to C2 9F.
    if (c == 0xC2 && i + 1 < name.size()) {
      // Both bytes go together, since dropping only C2 would leave a stray continuation byte.
      // Other C2 pairs, such as C2 A9, are kept.
      const unsigned char d = static_cast<unsigned char>(name[i + 1]);
      if (d >= 0x80 && d <= 0x9F) {
        ++i;
        continue;
      }
    }
    out += static_cast<char>(c);
  }
  return out;
}

std::string url_encode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The loop variable is unsigned so that c >> 4 stays within 0 to 15 as an index into hex.
  // Encoding works byte by byte: a blank becomes %20, and "&" becomes %26 and cannot start another
  // parameter.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// "Ann,120|Bob,95" passes; "Ann" and "Ann,12.5" fail. An empty body has no rows and passes, and
// one trailing "|" is harmless, but an empty row in the middle fails for want of fields.
bool score_list_well_formed(const std::string& raw) {
  if (raw.size() > kListBodyMax) return false;
  std::string body = raw;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  for (size_t i = 0; i < body.size();) {
    unsigned cp = 0;
    const size_t n = utf8_sequence(body, i, cp);
    if (n == 0 || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    i += n;
  }
  ScoreBoardCaller scratch;
  // The rows are copied because the split of each row below overwrites scratch.brk. The scratch
  // caller also keeps a refused body from touching the real caller's pieces.
  const std::vector<std::string> rows = gsString_Explode(scratch, body, sp::kRowSeparator);
  for (const std::string& row : rows) {
    const std::vector<std::string>& fields = gsString_Explode(scratch, row, sp::kFieldSeparator);
    if (fields.size() < 2 || !all_digits(fields[1], sp::kScoreMaxDigits)) return false;
  }
  return true;
}

// The query is appended as it stands, so its values must already be percent-encoded.
std::string score_board_url(const std::string& query) {
  return score_board_settings().address + sp::kPath + "?" + query;
}

// ---- send operations ----

void gsGet_List(ScoreBoardCaller& self, int count) {
  self.list = send_get(std::string("f=") + sp::kKindTopList + "&l=" + std::to_string(count) +
                       "&rand=" + std::to_string(rt::irandom(999999)));
}

void gsInsert_Record_S(ScoreBoardCaller& self, const std::string& name,
                       const std::string& score_text, double player_id) {
  // The fallback carries the plain id, not the encoded one: player 42 without a name is sent as
  // "KelmarDoe42".
  const std::string n = insert_name(name, sp::kDefaultName + whole_text(player_id));
  self.inss = send_get(insert_query(sp::kKindInsertS, n, score_text, player_id));
}

void gsInsert_Record_M(ScoreBoardCaller& self, const std::string& name,
                       const std::string& score_text, double player_id) {
  const std::string n = insert_name(name, sp::kDefaultName);
  self.insm = send_get(insert_query(sp::kKindInsertM, n, score_text, player_id));
}

void gsLowest_Score(ScoreBoardCaller& self) {
  self.lowRow = send_get(std::string("f=") + sp::kKindLowest);
}

void gsGlobal_Highest_Score(ScoreBoardCaller& self) {
  self.hs = send_get(std::string("f=") + sp::kKindHighest);
}

void gsPlayer_Highest_Score(ScoreBoardCaller& self, double player_id) {
  self.phs = send_get(std::string("f=") + sp::kKindPlayerHighest + "&u=" + encoded_id(player_id));
}

void gsGet_Rank(ScoreBoardCaller& self, double player_id) {
  self.rnk = send_get(std::string("f=") + sp::kKindRank + "&u=" + encoded_id(player_id));
}

void gsGet_RowCount(ScoreBoardCaller& self) {
  // Only the method differs from the other requests: the kind still travels in the URL, and the
  // POST body is empty.
  self.rowcount = rt::http_post_string(score_board_url(std::string("f=") + sp::kKindRowCount), "");
}

// The id goes to insm, so a replace sent while an M insert is pending takes over the field and
// that insert's reply is no longer taken.
void gsReplace_Row(ScoreBoardCaller& self, const std::string& name, const std::string& score_text,
                   double player_id, const std::string& row_text) {
  // The replace sends the name as given: cleaned of separators, but neither trimmed nor defaulted.
  self.insm = send_get(insert_query(sp::kKindReplace, score_name_clean(name), score_text,
                                    player_id) +
                       "&r=" + url_encode(row_text));
}

void gsCheck_ID(ScoreBoardCaller& self, double player_id) {
  self.idcheck = send_get(std::string("f=") + sp::kKindCheckId + "&u=" + encoded_id(player_id));
}

// ---- reply operations ----

bool gsGet_List_Result(ScoreBoardCaller& self, const rt::HttpReply& reply, int count) {
  if (self.list < 0 || reply.id != self.list || !completed_ok(reply)) return false;
  if (!score_list_well_formed(reply.result)) return false;
  std::string body = reply.result;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  // A copy is needed here: the loop's own splits refill self.brk, to which a reference would
  // point.
  const std::vector<std::string> rows = gsString_Explode(self, body, sp::kRowSeparator);
  std::vector<std::string> names;
  for (int r = 0; r < count; ++r) {
    if (static_cast<size_t>(r) >= rows.size()) {
      names.emplace_back();
      names.emplace_back();
      continue;
    }
    const std::vector<std::string>& fields = gsString_Explode(self, rows[r], sp::kFieldSeparator);
    names.push_back(fields.size() > 0 ? fields[0] : std::string());
    names.push_back(fields.size() > 1 ? fields[1] : std::string());
  }
  self.name_list = std::move(names);
  return true;
}

std::string gsInsert_Record_S_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  return take_text(self.inss, reply, self.inss_text);
}

std::string gsInsert_Record_M_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  return take_text(self.insm, reply, self.insm_text);
}

std::string gsReplace_Row_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  return take_text(self.insm, reply, self.insm_text);
}

std::string gsCheck_ID_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  return take_text(self.idcheck, reply, self.idcheck_text);
}

// The kept text is split again on each call, so self.brk changes even when the reply belongs to
// another request. With nothing kept yet the result is "".
std::string gsLowest_Score_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  const std::string kept = take_text(self.lowRow, reply, self.lowRow_text);
  const std::vector<std::string>& fields = gsString_Explode(self, kept, sp::kFieldSeparator);
  return fields.empty() ? std::string() : fields[0];
}

// The text lives in a global, so all callers share it and one whose own request failed still
// returns the last value another caller received.
std::string gsGlobal_Highest_Score_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  return take_text(self.hs, reply, global.ghighscore);
}

std::string gsPlayer_Highest_Score_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  return take_text(self.phs, reply, global.phighscore);
}

std::string gsGet_Rank_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  return take_text(self.rnk, reply, global.rank);
}

double gsGet_RowCount_Result(ScoreBoardCaller& self, const rt::HttpReply& reply) {
  const std::string& kept = take_text(self.rowcount, reply, global.rowcount);
  // The digit check makes std::stod unable to throw, and 15 digits stay exact in a double. Text
  // with any other character is still kept but returns 0.
  return all_digits(kept, sp::kScoreMaxDigits) ? std::stod(kept) : 0;
}

}  // namespace game
