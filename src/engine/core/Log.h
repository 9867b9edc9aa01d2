#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hb {

/// The game's debug log: one line per event, info or error. Tests capture it.
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void info(std::string_view text);
  static void error(std::string_view text);

  /// While a capture is alive every line is also kept in it (captures nest).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    int errors() const;
    void clear() { lines_.clear(); }

   private:
    friend class Log;
    std::vector<Line> lines_;
    Capture* outer_ = nullptr;
  };

  /// Lines also go to stderr unless silenced (tests silence them to keep output short).
  static void setEcho(bool echo);

 private:
  static void write(Level level, std::string_view text);
};

}  // namespace hb
