/*
 * Carries the shipped costume table over to the costume assets. onStart loads the text, parse cuts
 * it into rows, and apply copies a row onto each costume with the same id. Since apply compares
 * the row with the health already on the costume, saved health has to be in place before; LoadData
 * brings it in at creation. The save and reload come last, so that they work on the merged values.
 */
#include "progression/LoadCotsumeEx.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/TextResources.h"
#include "progression/ControllerSystemSkins.h"
#include "progression/Cotsume.h"
#include "progression/LoadData.h"

namespace hb {

HB_REGISTER(LoadCotsumeEx)

void LoadCotsumeEx::describe(Describe<LoadCotsumeEx>& d) {
  d.field("loadData", &LoadCotsumeEx::loadData)
      .field("controllerSkin", &LoadCotsumeEx::controllerSkin)
      .field("Cotsumes", &LoadCotsumeEx::Cotsumes);
}

namespace {

// Gives one piece more than there are separators, empty ones included: "7,,100" becomes "7", ""
// and "100". The loop runs on to i == s.size() to close the last piece. The pieces are views into
// the text and must not outlive it.
std::vector<std::string_view> split(std::string_view s, char at) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == at) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// Also removes the carriage return that a CRLF line keeps after the split. The cast is needed
// because std::isspace is undefined for negative values, which a plain char may hold.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// std::from_chars takes no leading plus, so it is removed first. The whole piece must be a number:
// "120" gives 120, while "12a" or a value too large for int gives 0.
int toInt(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

float toFloat(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

}  // namespace

std::vector<CotsumeFrom> LoadCotsumeEx::parse(std::string_view text) {
  std::vector<CotsumeFrom> rows;
  std::vector<std::string_view> lines = split(text, '\n');
  // The header goes, and so does the last piece: the empty one after the final line feed, or
  // a last line that has none.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::vector<std::string_view> f = split(lines[i], ',');
    // A blank line yields a single piece and is dropped by the size test, before f[1] is touched.
    if (f.size() < 2 || f[1].empty()) continue;
    // Lets a line be short: a missing column reads as empty text and so becomes 0, instead of an
    // index past the end.
    auto field = [&](size_t k) { return k < f.size() ? f[k] : std::string_view(); };
    CotsumeFrom row;
    row.id = toInt(field(0));
    row.name = std::string(field(1));
    row.HPbase = toInt(field(2));
    row.HPmax = toInt(field(3));
    row.cost = toInt(field(4));
    row.rate = toFloat(field(5));
    row.levelunlock = toInt(field(6));
    rows.push_back(std::move(row));
  }
  return rows;
}

void LoadCotsumeEx::apply(const CotsumeFrom& row, Cotsume& c) {
  c.nameCotsume = row.name;
  c.maxHPCotsume = row.HPmax;
  c.cost = row.cost;
  c.rateLuckySpin = row.rate;
  c.levelUnlock = row.levelunlock;
  // With a base of 150, a costume at 120 rises to 150 and one at 200 stays at 200.
  c.HP = std::max(c.HP, row.HPbase);
}

void LoadCotsumeEx::onStart() {
  std::optional<std::string> text = scene().service<TextResources>().load("CotsumesDataNew");
  if (!text) {
    Log::error("no costume table \"CotsumesDataNew\"");
    return;
  }
  Cotsumes = parse(*text);
  if (controllerSkin)
    for (const CotsumeFrom& row : Cotsumes)
      for (Cotsume* c : controllerSkin->cotsume)
        if (c && c->id == row.id) apply(row, *c);
  if (loadData) loadData->SaveAndLoadSkins();
}

}  // namespace hb
