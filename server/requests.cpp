/*
 * Turns the parameters of one score-board request into a status and a plain text body. The request
 * passes through answer(), which gathers the known parameters, checks those its kind needs and
 * calls the Store only once they have passed, so a refused request gets a 400 and leaves the
 * records alone. Names go through clean_name(), which keeps the separators of the top list out of
 * what is stored. Nothing is kept between calls, and exceptions from the Store pass through to the
 * caller.
 */
#include "requests.h"

#include <optional>

#include "score_protocol.h"

namespace scoreboard {

namespace sp = score_protocol;

namespace {

Reply bad(const char* why) { return Reply{400, std::string(why) + "\n"}; }
Reply ok(const std::string& body) { return Reply{200, body}; }
std::string num(int64_t v) { return std::to_string(v); }

// Decodes one UTF-8 sequence at s[i]; its length, or 0 when it is not valid UTF-8.
size_t utf8_at(const std::string& s, size_t i, unsigned& cp) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  // C0 and C1 could only begin overlong forms, and bytes above F4 only values past 0x10FFFF. The
  // lead byte gives its low bits, each later byte six more: E2 82 AC goes 0x2, 0x82, 0x20AC.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  // Must come before the loop, which reads up to s[i + n - 1].
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by length and refuses overlong forms: E0 80 AF decodes to 0x2F, below the
  // 0x800 that three bytes must reach. Surrogates are no characters either.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Characters a stored name never holds: the protocol's separators, controls, and the invisible
// format characters that could hide or reorder what others see (zero widths, direction marks
// and overrides, line and paragraph separators, the byte-order mark).
bool dropped(unsigned cp) {
  // The casts matter where char is signed: a separator above 0x7F would otherwise widen to a huge
  // value and never match.
  return cp == static_cast<unsigned char>(sp::kRowSeparator) ||
         cp == static_cast<unsigned char>(sp::kFieldSeparator) || cp < 0x20 ||
         (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;
}

// A whole non-negative number of at most max_digits digits, nothing else.
std::optional<int64_t> whole(const std::string& s, size_t max_digits) {
  // The length limit also guards the sum below: up to 18 digits always fit an int64_t. Leading
  // zeros count as digits.
  if (s.empty() || s.size() > max_digits) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The single value of a parameter: nullopt when it is missing; `repeated` when it comes twice.
std::optional<std::string> param(const Params& p, const char* key, bool& repeated) {
  const auto range = p.equal_range(key);
  if (range.first == range.second) return std::nullopt;
  // Only ever set, never cleared, so one flag can gather the result of several calls.
  if (std::next(range.first) != range.second) repeated = true;
  return range.first->second;
}

struct Parsed {
  std::optional<std::string> f, l, n, s, u, r;
  bool repeated = false;
};

Parsed parse(const Params& p) {
  Parsed q;
  q.f = param(p, "f", q.repeated);
  q.l = param(p, "l", q.repeated);
  q.n = param(p, "n", q.repeated);
  q.s = param(p, "s", q.repeated);
  q.u = param(p, "u", q.repeated);
  q.r = param(p, "r", q.repeated);
  return q;
}

// u: a positive multiple of the multiplier below 2^53.
std::optional<int64_t> player(const Parsed& q, int64_t multiplier) {
  if (!q.u) return std::nullopt;
  const std::optional<int64_t> id = whole(*q.u, sp::kIdMaxDigits);
  // The multiplier must not be zero. With 7, an id of 21 passes and 22 does not.
  if (!id || *id <= 0 || *id > sp::kIdMax || *id % multiplier != 0) return std::nullopt;
  return id;
}

std::optional<int64_t> score(const Parsed& q) {
  return q.s ? whole(*q.s, sp::kScoreMaxDigits) : std::nullopt;
}

}  // namespace

// The byte limit applies to the raw input, the character limit to what is left after dropping and
// trimming. On false, out may hold partial text; it must not be the same string as in, since it is
// cleared first.
bool clean_name(const std::string& in, std::string& out) {
  out.clear();
  if (in.size() > sp::kNameMaxBytes) return false;
  size_t chars = 0;
  for (size_t i = 0; i < in.size();) {
    unsigned cp = 0;
    const size_t n = utf8_at(in, i, cp);
    if (n == 0) return false;
    if (!dropped(cp)) {
      out.append(in, i, n);
      ++chars;
    }
    i += n;
  }
  // Finds nothing when the name was empty or held only blanks and dropped characters.
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t last = out.find_last_not_of(' ');
  // Needs out still untrimmed: two blanks, "Al" and one blank give 5 - (2 + 1) = 2.
  chars -= first + (out.size() - 1 - last);  // the trimmed blanks are one byte each
  out = out.substr(first, last - first + 1);
  return chars <= sp::kNameMaxChars;
}

Reply answer(const Params& params, bool post, const std::string& body, int64_t multiplier,
             Store& store) {
  if (post && !body.empty()) return bad("a post carries no body");
  const Parsed q = parse(params);
  if (q.repeated) return bad("a parameter given twice");
  if (!q.f) return bad("no request kind");
  const std::string& f = *q.f;

  if (f == sp::kKindTopList) {
    const std::optional<int64_t> l = q.l ? whole(*q.l, 3) : std::nullopt;
    if (!l || *l < 1 || *l > sp::kTopListMax) return bad("bad count");
    std::string out;
    for (const Row& row : store.top(static_cast<int>(*l))) {
      // Every row adds at least its field separator, so out is empty only before the first one. A
      // board without rows gives an empty 200 reply.
      if (!out.empty()) out += sp::kRowSeparator;
      out += row.name + sp::kFieldSeparator + num(row.score);
    }
    return ok(out);
  }
  if (f == sp::kKindInsertS || f == sp::kKindInsertM || f == sp::kKindReplace) {
    const std::optional<int64_t> u = player(q, multiplier);
    if (!u) return bad("bad player id");
    const std::optional<int64_t> s = score(q);
    if (!s) return bad("bad score");
    std::string name;
    if (!q.n || !clean_name(*q.n, name)) return bad("bad name");
    if (f != sp::kKindReplace) return ok(num(store.insert(*u, name, *s)));
    // Only a replacement reads r; an insert has already returned.
    const std::optional<int64_t> r = q.r ? whole(*q.r, 9) : std::nullopt;
    if (!r || *r < 1) return bad("bad row");
    // A replacement the store turns down is still a 200, with "0" as its body.
    return ok(store.replace(*r, *u, name, *s) ? "1" : "0");
  }
  // With no value to report the reply is 0, the same as for a score of 0.
  if (f == sp::kKindLowest) return ok(num(store.lowest().value_or(0)));
  if (f == sp::kKindHighest) return ok(num(store.highest().value_or(0)));
  if (f == sp::kKindRowCount) return ok(num(store.row_count()));
  if (f == sp::kKindPlayerHighest || f == sp::kKindRank || f == sp::kKindCheckId) {
    const std::optional<int64_t> u = player(q, multiplier);
    if (!u) return bad("bad player id");
    if (f == sp::kKindPlayerHighest) return ok(num(store.best_of(*u).value_or(0)));
    if (f == sp::kKindRank) return ok(num(store.rank_of(*u)));
    return ok(store.has(*u) ? "1" : "0");
  }
  return bad("unknown request kind");
}

}  // namespace scoreboard
