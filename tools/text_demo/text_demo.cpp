// text-demo: draws the sample phrases of every bundled script into one PNG, so a person can
// check shaping, joining, direction and clipping by eye.
//
//   text-demo [--out FILE.png] [--size PX] [--fonts DIR]
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/text/missing_glyphs.h"
#include "engine/text/text_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One row of the picture. The wrap width is given for a text size of 40 and main scales it to the
// chosen size; rows that leave it out pass 0 to the renderer.
struct Sample {
  const char* language;
  const char* text;
  int wrapWidth = 0;
  qe::TextAlign align = qe::TextAlign::Left;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {"en", "Play  Lv 12  Settings"},
      {"fr", "Jouer  Paramètres  Niveau 12"},
      {"de", "Spielen  Einstellungen"},
      {"vi", "Chơi ngay  Cài đặt  Cấp độ 12"},
      {"ru", "Жми  Настройки  Уровень 12"},
      {"el", "Παίξε  Ρυθμίσεις  Επίπεδο"},
      {"ar", "العب الآن"},
      {"ar", "المستوى 12"},
      {"ar", "الإعدادات  Play  الموسيقى"},
      {"hi", "खेलें  सेटिंग्स  जारी रखें"},
      {"hi", "संगीत  साझा करें  स्तर 12"},
      {"bn", "খেলুন  সেটিংস  সঙ্গীত"},
      {"bn", "চালিয়ে যান  শেয়ার করুন"},
      {"ta", "விளையாடு  அமைப்புகள்"},
      {"ta", "தொடரவும்  மதிப்பிடு"},
      {"th", "เล่นเลย  ตั้งค่า  ที่นี่"},
      {"th", "ดำเนินการต่อ  ให้คะแนน"},
      {"zh-Hans", "开始游戏  设置  关卡 12"},
      {"zh-Hant", "開始遊戲  設定  關卡 12"},
      {"ja", "ゲームを始める  設定  レベル 12"},
      {"ko", "게임 시작  설정  레벨 12"},
      {"en", "Ã̃̃ Ệ ỹ g — marks above and below"},
      {"en", "Wrapped to 420 px and centred: Settings, Missions, Level 12, Continue, Unlock", 420,
       qe::TextAlign::Center},
      {"ar", "الإعدادات المهام اللغة المستوى 12 متابعة فتح الصوت الموسيقى", 420, qe::TextAlign::Right},
      {"ja", "ゲームを始める。設定、ミッション、言語、レベル、続ける、ロック解除、サウンド、音楽", 420},
  };
  return samples;
}

/// Copies a white-on-alpha text image onto the opaque canvas in a colour.
void Blend(std::vector<std::uint8_t>& canvas, int canvasWidth, int canvasHeight, const qe::Image& image, int left,
           int top, const std::uint8_t colour[3]) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int cx = left + x, cy = top + y;
      // Clipping is done per pixel, so an image may hang over any edge of the canvas, even with a
      // negative left or top.
      if (cx < 0 || cy < 0 || cx >= canvasWidth || cy >= canvasHeight) continue;
      // Only the alpha channel is read; the visible colour comes from the argument, which lets one
      // routine draw both texts and labels.
      const unsigned a = image.Pixel(x, y)[3];
      std::uint8_t* px = &canvas[(static_cast<std::size_t>(cy) * canvasWidth + cx) * 3];
      // Integer mix of the new colour and the old pixel: alpha 0 keeps the canvas, 255 replaces
      // it. With colour 255 over 24 at alpha 128 the sum is 35688, which gives 139.
      for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>((colour[c] * a + px[c] * (255 - a)) / 255);
    }
  }
}

/// A one-pixel frame just outside an image, to show where its bounds are.
void Frame(std::vector<std::uint8_t>& canvas, int canvasWidth, int canvasHeight, int left, int top, int width,
           int height) {
  const std::uint8_t colour[3] = {70, 90, 120};
  // Points off the canvas are dropped here, so the loops below need no limits of their own.
  const auto put = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= canvasWidth || y >= canvasHeight) return;
    std::uint8_t* px = &canvas[(static_cast<std::size_t>(y) * canvasWidth + x) * 3];
    std::copy(colour, colour + 3, px);
  };
  // Both loops run one past each end so that the corners are closed. An image at left 96 and 10
  // wide gets its side lines at columns 95 and 106, leaving its own pixels untouched.
  for (int x = left - 1; x <= left + width; ++x) put(x, top - 1), put(x, top + height);
  for (int y = top - 1; y <= top + height; ++y) put(left - 1, y), put(left + width, y);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "text-demo.png";
  std::string folder = qe::FontLibrary::DefaultFolder();
  int size = 40;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last without its value fails the range test and ends in the usage message,
    // as an unknown argument does.
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      size = std::atoi(argv[++i]);
    } else if (arg == "--fonts" && i + 1 < argc) {
      folder = argv[++i];
    } else {
      std::fprintf(stderr, "usage: text-demo [--out FILE.png] [--size PX] [--fonts DIR]\n");
      return 2;
    }
  }
  // Text that is not a number becomes 0 in atoi and is rejected here too.
  if (size <= 0 || size > 400) {
    std::fprintf(stderr, "text-demo: --size must be between 1 and 400\n");
    return 2;
  }

  qe::FontLibrary fonts(folder);
  qe::TextRenderer renderer(fonts);
  // The layout grows with the text: size 40 gives an 80-pixel label column and a gap of 13 between
  // rows.
  const int margin = 16, labelWidth = size * 2, gap = size / 3;

  // Holds a row's rendered images until the canvas exists, since its size is known only after
  // every row has been measured.
  struct Placed {
    std::shared_ptr<const qe::Image> label, text;
    int top;
  };
  std::vector<Placed> placed;
  int width = 0, y = margin;
  // First pass: render each row, widen the picture to the longest one and move down by the taller
  // of text and label.
  for (const Sample& sample : Samples()) {
    qe::TextStyle style;
    style.pixelSize = size;
    style.language = sample.language;
    // Multiplying before dividing keeps the integer result accurate: 420 at size 60 becomes 630.
    style.wrapWidth = sample.wrapWidth * size / 40;
    style.align = sample.align;
    // Missing glyphs are only reported; the row is still drawn and the exit code does not change.
    for (char32_t cp : qe::MissingGlyphs(fonts, sample.text, sample.language)) {
      std::fprintf(stderr, "text-demo: no font draws U+%04X in \"%s\"\n", static_cast<unsigned>(cp), sample.text);
    }
    qe::TextStyle labelStyle;
    // Labels are two fifths of the text size, 16 for 40, but at least 8, a floor that takes effect
    // below size 20.
    labelStyle.pixelSize = std::max(size * 2 / 5, 8);
    // The row keeps the current y as its top, so this has to come before y moves on.
    Placed p{renderer.Render(sample.language, labelStyle), renderer.Render(sample.text, style), y};
    width = std::max(width, margin + labelWidth + p.text->width + margin);
    y += std::max(p.text->height, p.label->height) + gap;
    placed.push_back(std::move(p));
  }
  const int height = y + margin;

  // Three bytes per pixel with no padding between rows, the layout that Blend and Frame index and
  // that the PNG call gets as its stride, width * 3.
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < canvas.size(); i += 3) canvas[i] = 24, canvas[i + 1] = 26, canvas[i + 2] = 32;
  const std::uint8_t textColour[3] = {255, 236, 170}, labelColour[3] = {140, 150, 170};
  // Second pass: the background is already filled, because Blend mixes with whatever the canvas
  // holds.
  for (const Placed& p : placed) {
    Frame(canvas, width, height, margin + labelWidth, p.top, p.text->width, p.text->height);
    Blend(canvas, width, height, *p.text, margin + labelWidth, p.top, textColour);
    Blend(canvas, width, height, *p.label, margin, p.top, labelColour);
  }
  if (!stbi_write_png(out.c_str(), width, height, 3, canvas.data(), width * 3)) {
    std::fprintf(stderr, "text-demo: cannot write %s\n", out.c_str());
    // Exit code 1 means the picture could not be written; 2 is kept for bad arguments.
    return 1;
  }
  std::printf("text-demo: wrote %s (%dx%d)\n", out.c_str(), width, height);
  return 0;
}
