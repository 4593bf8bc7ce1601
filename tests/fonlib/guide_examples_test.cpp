// The worked examples of the users' guide, docs/FONLIB.md, as they stand
// there: each command is taken from the guide and run by the shell on the
// sample libraries, and the lines of firmware shown beside it are compiled
// against its output, with small stand-ins for the display libraries and
// the hardware calls. An example edited in the guide is tested as edited.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "fonlib/fonlib_support.h"
#include "fonlib/lvgl_stand_in.h"
#include "format/gb2312.h"
#include "format/utf8.h"

namespace fonedit::fonlib::testing {
namespace {

struct Example {
    std::string command;   // the shell block
    std::string firmware;  // the C or C++ block after it
};

// The first shell block of the guide that holds `marker`, and the code block after it.
Example guide_example(const std::string& marker) {
    std::istringstream guide(read_file(std::string(FONEDIT_SOURCE_DIR) + "/docs/FONLIB.md"));
    std::vector<std::pair<std::string, std::string>> blocks;  // language, text
    std::string line;
    bool inside = false;
    while (std::getline(guide, line)) {
        if (line.rfind("```", 0) == 0) {
            if (!inside) blocks.emplace_back(line.substr(3), "");
            inside = !inside;
        } else if (inside) {
            blocks.back().second += line + "\n";
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i].first.empty() || blocks[i].second.find(marker) == std::string::npos) continue;
        Example found{blocks[i].second, ""};
        if (i + 1 < blocks.size() && (blocks[i + 1].first == "c" || blocks[i + 1].first == "cpp")) {
            found.firmware = blocks[i + 1].second;
        }
        return found;
    }
    ADD_FAILURE() << "docs/FONLIB.md has no example with " << marker;
    return {};
}

void run_in(const TempDir& dir, const std::string& program, const std::vector<std::string>& args) {
    const ToolRun run = run_tool(program, args, dir.path());
    ASSERT_EQ(run.status, 0) << program << ": " << run.err << run.out;
}

// Runs the example's command with fonlib on the PATH, the sample libraries
// and `strings` (as strings.txt) in the directory.
void run_command(const TempDir& dir, const Example& example, const std::string& strings = "") {
    for (const char* kind : {"CHS16", "CHS24", "CHA24", "ASC12x24"}) copy_sample(dir, kind);
    write_file(dir.file("strings.txt"), strings);
    const std::string fonlib = FONLIB_BINARY;
    const std::string path = "PATH=" + fonlib.substr(0, fonlib.rfind('/')) + ":" + getenv("PATH");
    const ToolRun run = run_tool("sh", {"-ec", example.command}, dir.path(), RunLimits(-1, {path}));
    ASSERT_EQ(run.status, 0) << example.command << run.err;
}

// The character at a zone and position of GB2312, as UTF-8.
std::string sample_character(int zone, int position) { return utf8_of(gb2312_code_point(position_of(zone, position))); }

// The first `count` Hanzi of GB2312, from 16-01 on.
std::string hanzi(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += sample_character(16 + i / 94, 1 + i % 94);
    return text;
}

// Record `index` of a sample library in upper-case hex, as the programs print it.
std::string record_hex(const std::string& kind, int index, int bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : read_file(sample(kind)).substr(size_t(index) * bytes, bytes)) text += {hex[byte >> 4], hex[byte & 15]};
    return text;
}

bool have_unifont() {
    struct stat st;
    return ::stat("/usr/share/unifont/unifont.hex", &st) == 0;
}

const char kU8g2StandIn[] = R"(// The parts of U8g2's Arduino class the examples call.
#include <stdint.h>
#define U8G2_FONT_SECTION(name)
#define U8G2_R0 0
#define U8X8_PIN_NONE 255
extern int fonts_set, glyphs_drawn;
extern const char *text_drawn;
struct U8G2_SSD1306_128X64_NONAME_F_HW_I2C {
    U8G2_SSD1306_128X64_NONAME_F_HW_I2C(int rotation, uint8_t reset) { (void)rotation, (void)reset; }
    void begin() {}
    void clearBuffer() {}
    void sendBuffer() {}
    void setFont(const uint8_t *font) { fonts_set += font != 0 && font[0] > 0; }
    uint16_t drawUTF8(int x, int y, const char *s) { (void)x, (void)y; text_drawn = s; return 0; }
    uint16_t drawGlyph(int x, int y, uint16_t encoding) { (void)x, (void)y, (void)encoding; ++glyphs_drawn; return 16; }
};
inline void delay(unsigned long ms) { (void)ms; }
)";

const char kSketchMain[] = R"(#include <stdio.h>
int fonts_set, glyphs_drawn;
const char *text_drawn;
void setup();
void loop();
int main() {
    setup();
    loop();
    printf("%d %s\n", fonts_set, text_drawn);
}
)";

TEST(GuideExamples, U8g2OnAnSsd1306SetsTheFontOfTheStrings) {
    if (!have_tool("g++") || !have_unifont()) GTEST_SKIP() << "g++ or Unifont is not installed";
    const Example example = guide_example("--format u8g2 --name cn16 -o cn16_font.h");
    TempDir dir;
    run_command(dir, example, "温度 23°C\n");
    write_file(dir.file("U8g2lib.h"), kU8g2StandIn);
    write_file(dir.file("sketch.cpp"), example.firmware);
    write_file(dir.file("main.cpp"), kSketchMain);
    run_in(dir, "g++", {"-std=c++11", "-Wall", "-Wextra", "-Werror", "-I.", "-o", "sketch", "sketch.cpp", "main.cpp"});
    EXPECT_EQ(run_tool(dir.file("sketch"), {}, dir.path()).out, "1 温度 23°C\n");
}

TEST(GuideExamples, U8g2FontsSplitForAnAvrAreEachChosenByCharacter) {
    if (!have_tool("g++") || !have_tool("avr-g++")) GTEST_SKIP() << "g++ or avr-g++ is not installed";
    const Example example = guide_example("--max-array 32767 --name cn16 -o cn16_font.h");
    TempDir dir;
    run_command(dir, example, hanzi(2000) + "\n");
    // The function shown, in a sketch of the object it draws with.
    const std::string sketch = std::string("#include <U8g2lib.h>\n#include \"cn16_font.h\"\n") +
                               "U8G2_SSD1306_128X64_NONAME_F_HW_I2C u8g2(U8G2_R0, U8X8_PIN_NONE);\n" + example.firmware +
                               "void setup() {}\nvoid loop() { text_drawn = \"\"; draw_text(0, 14, \"" + hanzi(2) +
                               sample_character(55, 1) + sample_character(80, 1) + "\"); }\n";
    write_file(dir.file("U8g2lib.h"), kU8g2StandIn);
    write_file(dir.file("sketch.cpp"), sketch);
    write_file(dir.file("main.cpp"), kSketchMain);
    run_in(dir, "avr-g++", {"-mmcu=atmega2560", "-Os", "-Wall", "-Wextra", "-Werror", "-I.", "-c", "sketch.cpp"});
    run_in(dir, "g++", {"-std=c++11", "-Wall", "-Wextra", "-Werror", "-I.", "-o", "sketch", "sketch.cpp", "main.cpp"});
    // Four characters from three fonts: each time a font was set for it.
    EXPECT_EQ(run_tool(dir.file("sketch"), {}, dir.path()).out, "4 \n");
}

TEST(GuideExamples, LvglOnAnEsp32CompilesForLvgl8And9) {
    if (!have_tool("gcc") || !have_unifont()) GTEST_SKIP() << "gcc or Unifont is not installed";
    const Example example = guide_example("--format lvgl --name cn16 -o cn16.c");
    TempDir dir;
    run_command(dir, example, "温度 23°C\n");
    write_file(dir.file("lvgl.h"), std::string(kStandInLvgl) + R"(
typedef struct lv_obj lv_obj_t;
lv_obj_t *lv_scr_act(void);
lv_obj_t *lv_label_create(lv_obj_t *parent);
void lv_obj_set_style_text_font(lv_obj_t *obj, const lv_font_t *font, uint32_t selector);
void lv_label_set_text(lv_obj_t *label, const char *text);
)");
    write_file(dir.file("screen.c"), example.firmware);
    for (const char* version : {"8", "9"}) {
        for (const char* source : {"screen.c", "cn16.c"}) {
            run_in(dir, "gcc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-I.", "-DLV_LVGL_H_INCLUDE_SIMPLE",
                                std::string("-DLVGL_VERSION_MAJOR=") + version, "-DLVGL_VERSION_MINOR=3", "-c", source});
        }
    }
}

// An AVR with more than 32 KiB of merged glyphs: the guide's avr-gcc line
// runs in its command; the firmware links for the ATmega2560 and, the same
// source on the host, reads the glyphs the library holds.
TEST(GuideExamples, AvrOver32KibDrawsTextAndReadsGlyphBytes) {
    if (!have_tool("avr-gcc") || !have_tool("gcc")) GTEST_SKIP() << "avr-gcc or gcc is not installed";
    const Example example = guide_example("--progmem --name ui24 --header ui24.h");
    TempDir dir;
    run_command(dir, example, hanzi(1960) + "，。：％！？（）；、" + "0123456789ABCDEFGHIJabcdefghij.%" + "\n");
    write_file(dir.file("fw.c"), "#include <stdint.h>\nvoid lcd_set_pixel(uint8_t x, uint8_t y);\n" + example.firmware);
    write_file(dir.file("main.c"), R"(#include <stdio.h>
#include <stdint.h>
void show_temperature(void);
uint8_t glyph_byte(uint32_t unicode, uint8_t i);
static int right;
void lcd_set_pixel(uint8_t x, uint8_t y) { (void)y; if (x + 1 > right) right = x + 1; }
int main(void) {
    int i;
    show_temperature();
    printf("%d\n", right > 120 && right <= 132);
    for (i = 0; i < 72; ++i) printf("%02X", glyph_byte(0x554A, (uint8_t)i));
    printf("\n");
    return 0;
}
)");
    run_in(dir, "avr-gcc", {"-mmcu=atmega2560", "-Os", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "fw.elf",
                            "fw.c", "main.c", "ui24.c"});
    run_in(dir, "gcc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "fw", "fw.c", "main.c", "ui24.c"});
    // 啊, 16-01, the first record of CHS24.FON.
    EXPECT_EQ(run_tool(dir.file("fw"), {}, dir.path()).out, "1\n" + record_hex("CHS24", 0, 72) + "\n");
}

// The three 24-dot libraries in SPI flash at the guide's addresses: the
// reader shown fetches each record through a stand-in for the flash.
TEST(GuideExamples, SpiFlashIndexReadsEachRecordAtItsLibrarysAddress) {
    if (!have_tool("gcc")) GTEST_SKIP() << "gcc is not installed";
    const Example example = guide_example("--chars-file strings.txt --name ui -o ui_index.c");
    TempDir dir;
    run_command(dir, example, "啊，A\n");
    write_file(dir.file("fw.c"), R"(#include <stdio.h>
#include <stdint.h>
#define HAL_OK 0
static int spi_flash_read(uint32_t address, void *buf, uint32_t n)
{
    const char *name = address >= 0x120000 ? "ASC12x24.FON" : address >= 0x100000 ? "CHA24.FON" : "CHS24.FON";
    uint32_t base = address >= 0x120000 ? 0x120000 : address >= 0x100000 ? 0x100000 : 0;
    FILE *f = fopen(name, "rb");
    int ok = f && fseek(f, (long)(address - base), SEEK_SET) == 0 && fread(buf, 1, n, f) == n;
    if (f) fclose(f);
    return ok ? HAL_OK : 1;
}
static void lcd_draw_record(const uint8_t *record, const void *library, int x, int y);
)" + example.firmware + R"(
static void lcd_draw_record(const uint8_t *record, const void *library, int x, int y)
{
    const ui_library *l = (const ui_library *)library;
    int i;
    printf("%d %d %d:", (int)(l - ui_libraries), x, y);
    for (i = 0; i < l->record_bytes; ++i) printf("%02X", record[i]);
    printf("\n");
}
int main(void)
{
    draw_char(0x554A, 0, 0);
    draw_char(0xFF0C, 24, 0);
    draw_char(0x41, 48, 0);
    return 0;
}
)");
    run_in(dir, "gcc", {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "fw", "fw.c"});
    // ，is 03-12 in CHA24; A is byte 65 of ASC12x24.
    EXPECT_EQ(run_tool(dir.file("fw"), {}, dir.path()).out,
              "0 0 0:" + record_hex("CHS24", 0, 72) + "\n1 24 0:" + record_hex("CHA24", 2 * 94 + 11, 72) + "\n2 48 0:" +
                  record_hex("ASC12x24", 65, 36) + "\n");
}

TEST(GuideExamples, Ssd1306PagesOnAnAvrBuildWithTheGlyphsInProgramMemory) {
    if (!have_tool("avr-gcc")) GTEST_SKIP() << "avr-gcc is not installed";
    const Example example = guide_example("--progmem --name cn16 --header cn16.h -o cn16.c");
    TempDir dir;
    run_command(dir, example, hanzi(20) + "\n");
    write_file(dir.file("fw.c"), "#include <stdint.h>\nvoid ssd1306_set_cursor(uint8_t x, uint8_t page);\n"
                                 "void ssd1306_data(uint8_t byte);\n" + example.firmware + R"(
volatile uint8_t sent;
void ssd1306_set_cursor(uint8_t x, uint8_t page) { sent += x + page; }
void ssd1306_data(uint8_t byte) { sent += byte; }
int main(void) { draw_char(0x554A, 0, 0); return sent; }
)");
    run_in(dir, "avr-gcc", {"-mmcu=atmega328p", "-Os", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "fw.elf",
                            "fw.c", "cn16.c"});
}

// The examples without firmware: each command runs and writes what it names.
TEST(GuideExamples, CommandsWriteTheFilesTheyName) {
    const struct {
        const char* marker;
        std::vector<const char*> written;
        bool needs_unifont;
        const char* tool;  // another program the command runs, or ""
    } cases[] = {
        {"--with CHA24.FON --with ASC12x24.FON --chars-file ui.txt --format c -o ui.c", {"ui.c"}, false, ""},
        {"--with /usr/share/unifont/unifont.hex --chars-file ui.txt --format c -o ui16.c", {"ui16.c"}, true, ""},
        {"--format c --name asc24 -o asc24.h", {"asc24.h"}, false, ""},
        {"--format lvgl-bin -o CHS24.bin", {"CHS24.bin"}, false, ""},
        {"--ascii ASC12x24.FON --scale 3 -o preview.png", {"preview.png"}, false, ""},
        {"hbf2gf gbsong.cfg", {"CHS24.hbf", "gbsong01.gf", "gbsong.pl"}, false, "hbf2gf"},
    };
    for (const auto& c : cases) {
        if ((c.needs_unifont && !have_unifont()) || (*c.tool && !have_tool(c.tool))) continue;
        TempDir dir;
        write_file(dir.file("ui.txt"), "温度：23.5%\n");
        run_command(dir, guide_example(c.marker));
        for (const char* file : c.written) {
            struct stat st;
            EXPECT_TRUE(::stat(dir.file(file).c_str(), &st) == 0 && st.st_size > 0) << c.marker << ": " << file;
        }
    }
}

}  // namespace
}  // namespace fonedit::fonlib::testing
