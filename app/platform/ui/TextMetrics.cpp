/*
 * Measures text from a fixed table of advances and breaks it into lines by that measure.
 * wrap_lines cuts at newlines and hands each paragraph to wrap_paragraph, which packs words
 * greedily and checks each longer candidate with text_width. The lines gather in one vector passed
 * down by reference, and nothing is kept between calls.
 */
#include "app/platform/ui/TextMetrics.h"

#include <array>

namespace ui {
namespace {

// Advance widths of ' ' to '~' in thousandths of an em.
constexpr std::array<short, 95> kAdvance{
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,  //
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,  //
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,  //
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,  //
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,  //
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};
constexpr float kLineHeight = 1.165f;
constexpr float kOtherAdvance = 1.0f;

void wrap_paragraph(std::string_view paragraph, float width, float font_size, std::vector<std::string>& lines) {
  // A paragraph that fits is kept verbatim, repeated spaces included; one that is wrapped has its
  // words rejoined with single spaces.
  if (text_width(paragraph, font_size) <= width) {
    lines.emplace_back(paragraph);
    return;
  }
  std::string line;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(start, end - start);
    if (!word.empty()) {
      std::string joined = line.empty() ? std::string(word) : line + ' ' + std::string(word);
      // An empty line takes its word whatever the width, so an over-wide word never pushes an
      // empty line ahead of itself.
      if (line.empty() || text_width(joined, font_size) <= width) {
        line = std::move(joined);
      } else {
        lines.push_back(std::move(line));
        line = std::string(word);
      }
    }
    // After the last word end is size(), so start becomes size() + 1 and the loop stops.
    start = end + 1;
  }
  lines.push_back(std::move(line));
}

}  // namespace

float text_width(std::string_view text, float font_size) {
  float ems = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      ems += static_cast<float>(kAdvance[byte - 0x20]) / 1000.0f;
    } else if ((byte & 0xC0U) != 0x80U) {  // the first byte of a character beyond ASCII
      // UTF-8 continuation bytes (10xxxxxx) add nothing, so the two bytes C3 A9 count as one em.
      // Control characters such as a tab also count a full em.
      ems += kOtherAdvance;
    }
  }
  return ems * font_size;
}

float line_height(float font_size) { return kLineHeight * font_size; }

std::vector<std::string> wrap_lines(std::string_view text, float width, float font_size) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    wrap_paragraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                   font_size, lines);
    // Tested after the paragraph is added, so empty text gives one empty line and a trailing
    // newline gives a last empty one.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace ui
