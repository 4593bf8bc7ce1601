// Every screen of the editor, pixel for pixel, as the real program draws it:
// the key scripts of tests/e2e/screens/ (one for each screen or family of
// commands), each run headless on a fresh copy of the sample libraries in
// the libraries of the table below, with every `shot` digested (FNV-1a over
// the decoded palette indices, so a change of PNG encoder does not matter)
// and compared with the digest recorded in tests/e2e/data/screen_digests.txt.
// It holds the screens still while the drawing code is reworked: any pixel
// that moves fails the script's case, naming the shot, and leaves that
// screenshot in the build's screen-mismatches/ folder to look at.
//
// Re-record only for an intended change of what the screen shows (and look
// at the new shots first):
//     FONEDIT_RECORD_SCREENS=1 ctest -R ScreenDigests
// rewrites the table's lines of every case run; each is run twice and must
// give the same digests twice. The digests depend on the sample libraries
// and the built-in text glyphs, which are made from Debian's unifont,
// fonts-dejavu-core, fonts-arphic-*, fonts-wqy-zenhei and fonts-cwtex-fs:
// a new version of one of them may ask for a re-recording.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "support/png_reader.h"

namespace fonedit::e2e {
namespace {

using fonedit::testing::TempDir;

// The libraries in the order of the font list, which holds all seven.
const char* const kListOrder[] = {"CHS16.FON", "ASC12x24.FON", "CHA24.FON", "CHS24.FON",
                                  "CHK24.FON", "CHH24.FON",    "CHF24.FON"};

struct ScreenCase {
    const char* script;   // tests/e2e/screens/<script>.keys
    const char* library;  // opened from the font list first; "" stays in the list
    // Where Ctrl-G goes before the script, so that the commands work on
    // dots: nullptr stays on the glyph the library opens on.
    const char* glyph;
    // Writes past the end of the library fail, as on a full disk.
    bool writes_past_end_fail;
    std::string name() const {
        std::string lib = library;
        lib = lib.substr(0, lib.find('.'));
        return lib.empty() ? script : std::string(script) + "_" + lib;
    }
};

inline void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name(); }

// A glyph of many dots in each shape: 啊 (16 01) and A.
#define CHINESE_SHAPES(script) {script, "CHS16.FON", "1601", false}, {script, "CHS24.FON", "1601", false}
#define IN_THREE_SHAPES(script) CHINESE_SHAPES(script), {script, "ASC12x24.FON", "65", false}

const ScreenCase kCases[] = {
    {"font_list", "", nullptr, false},
    {"editing_screen", "CHS16.FON", nullptr, false},
    {"editing_screen", "CHS24.FON", nullptr, false},
    {"editing_screen", "ASC12x24.FON", nullptr, false},
    IN_THREE_SHAPES("navigation"),
    IN_THREE_SHAPES("help"),
    CHINESE_SHAPES("hanzi_entry"),
    {"ascii_table", "ASC12x24.FON", "65", false},
    CHINESE_SHAPES("save_dialog"),
    {"save_dialog_ascii", "ASC12x24.FON", "65", false},
    {"save_failure", "CHS24.FON", "9494", true},  // past the end of the library
    IN_THREE_SHAPES("questions"),
    IN_THREE_SHAPES("font_switch"),
    CHINESE_SHAPES("goto"),
    {"goto_ascii", "ASC12x24.FON", "65", false},
    IN_THREE_SHAPES("preview"),
    IN_THREE_SHAPES("drawing"),
    IN_THREE_SHAPES("block"),
    IN_THREE_SHAPES("insert_remove"),
    IN_THREE_SHAPES("views"),
    IN_THREE_SHAPES("undo"),
    IN_THREE_SHAPES("mouse"),
};

const std::string kTable = std::string(FONEDIT_E2E_DATA_DIR) + "/screen_digests.txt";
const std::string kScreensDir = FONEDIT_E2E_SCREENS_DIR;
const std::string kMismatchDir = FONEDIT_SCREEN_MISMATCH_DIR;

struct Shot {
    int number;        // from 1, in the script's order
    std::string file;  // as the script names it
    std::string digest;
    bool operator==(const Shot& o) const { return number == o.number && file == o.file && digest == o.digest; }
};
inline void PrintTo(const Shot& s, std::ostream* out) { *out << s.number << " " << s.file << " " << s.digest; }
using DigestTable = std::map<std::string, std::vector<Shot>>;  // by case name

bool recording() {
    const char* v = std::getenv("FONEDIT_RECORD_SCREENS");
    return v && std::string(v) == "1";
}

// FNV-1a, 64 bits, over the size and every pixel's palette index.
std::string pixel_digest(const fonedit::testing::DecodedPng& png) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    for (int v : {png.width, png.height})
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<uint8_t>(v >> shift));
    for (uint8_t p : png.pixels) mix(p);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The files its `shot` lines name, in order.
std::vector<std::string> shot_files(const std::string& script) {
    std::vector<std::string> files;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("shot ", 0) == 0) files.push_back(line.substr(5));
    return files;
}

std::string opening(const ScreenCase& c) {
    if (std::string(c.library).empty()) return "";
    std::string keys;
    for (const char* lib : kListOrder) {
        if (std::string(lib) != c.library) {
            keys += "key Right\n";
            continue;
        }
        keys += "key Enter\n";
        if (c.glyph) keys += "key Ctrl-G\ntext " + std::string(c.glyph) + "\nkey Enter\n";
        return keys;
    }
    ADD_FAILURE() << c.library << " is not in the font list";
    return "";
}

void copy_sample_fonts(const std::string& dir) {
    for (const char* lib : kListOrder) copy_sample(lib, dir);
}

// Runs the case in a fresh directory; the shots' digests, or a failure.
// Keeps the shots (work must outlive the call) for the mismatch copies.
std::vector<Shot> run_case(const ScreenCase& c, const TempDir& work) {
    const std::string script = read_file(kScreensDir + "/" + c.script + ".keys");
    EXPECT_FALSE(script.empty()) << c.script << ".keys is missing or empty";
    // The font list and the status box show the directory as given: a
    // relative one keeps the temporary directory's name off the screen.
    const std::string fonts = work.file("fonts");
    if (mkdir(fonts.c_str(), 0755) != 0) {
        ADD_FAILURE() << "cannot make " << fonts;
        return {};
    }
    copy_sample_fonts(fonts);
    RunConditions conditions;
    if (c.writes_past_end_fail) conditions.file_size_limit = static_cast<long>(read_file(sample_path(c.library)).size());
    const RunResult r =
        run_editor({"--font-dir", "fonts", "--clock", "10:20:30"}, opening(c) + script, work.path(), conditions);
    EXPECT_TRUE(r.status == 0 || r.status == 3) << c.name() << ": exit status " << r.status << "\n" << r.err;
    std::vector<Shot> shots;
    int number = 0;
    for (const std::string& file : shot_files(script)) {
        const auto png = fonedit::testing::read_png_file(work.file(file));
        ++number;
        if (!png || !png->indexed) {
            ADD_FAILURE() << c.name() << ": shot " << number << " (" << file << ") was not written as an indexed PNG";
            shots.push_back({number, file, "missing"});
            continue;
        }
        shots.push_back({number, file, pixel_digest(*png)});
    }
    return shots;
}

DigestTable read_table(const std::string& text) {
    DigestTable table;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        Shot s;
        if (words >> name >> s.number >> s.file >> s.digest) table[name].push_back(s);
        else ADD_FAILURE() << "screen_digests.txt: bad line: " << line;
    }
    return table;
}

std::string table_text(const DigestTable& table) {
    std::string text =
        "# The screens of the key scripts in tests/e2e/screens/, recorded by\n"
        "# screen_digests_e2e_test.cpp (FONEDIT_RECORD_SCREENS=1): case, shot, file, digest.\n";
    for (const auto& [name, shots] : table)
        for (const Shot& s : shots)
            text += name + " " + std::to_string(s.number) + " " + s.file + " " + s.digest + "\n";
    return text;
}

// Replaces the case's lines of the table. Cases run in parallel, so the
// read-modify-write holds a lock beside the build's mismatch folder.
void record(const std::string& name, const std::vector<Shot>& shots) {
    mkdir(kMismatchDir.c_str(), 0755);
    const std::string lock_path = kMismatchDir + "/record.lock";
    const int lock = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0) << lock_path;
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    DigestTable table = read_table(read_file(kTable));
    table[name] = shots;
    const std::string temp = kTable + ".new." + std::to_string(getpid());
    write_file(temp, table_text(table));
    EXPECT_EQ(std::rename(temp.c_str(), kTable.c_str()), 0);
    close(lock);
}

struct ScreenDigests : ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenDigests, EveryShotIsAsRecorded) {
    const ScreenCase& c = GetParam();
    TempDir work;
    const std::vector<Shot> shots = run_case(c, work);
    if (recording()) {
        TempDir again;
        ASSERT_EQ(run_case(c, again), shots) << c.name() << " draws differently from run to run: not recorded";
        record(c.name(), shots);
        return;
    }
    const DigestTable table = read_table(read_file(kTable));
    const auto found = table.find(c.name());
    ASSERT_NE(found, table.end()) << c.name() << " has no recorded digests: record them with FONEDIT_RECORD_SCREENS=1";
    const std::vector<Shot>& recorded = found->second;
    EXPECT_EQ(recorded.size(), shots.size()) << c.name() << ": the script's shots are not those recorded";
    for (size_t i = 0; i < std::min(recorded.size(), shots.size()); ++i) {
        const Shot& now = shots[i];
        if (now == recorded[i]) continue;
        mkdir(kMismatchDir.c_str(), 0755);
        const std::string kept = kMismatchDir + "/" + c.name() + "-" + std::to_string(now.number) + "-" + now.file;
        write_file(kept, read_file(work.file(now.file)));
        ADD_FAILURE() << c.name() << ": shot " << now.number << " (" << now.file << ", " << now.digest << ") differs from the recorded "
                      << recorded[i].file << " " << recorded[i].digest << "; it is kept as " << kept;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScreenDigests, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name(); });

// A script left out of the cases would guard nothing, and a recorded case
// that no longer runs would hide that it went.
TEST(ScreenDigestTable, EveryScriptRunsAndEveryRecordedCaseExists) {
    std::vector<std::string> scripts;
    DIR* d = opendir(kScreensDir.c_str());
    ASSERT_NE(d, nullptr) << kScreensDir;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() > 5 && name.substr(name.size() - 5) == ".keys") scripts.push_back(name.substr(0, name.size() - 5));
    }
    closedir(d);
    for (const std::string& s : scripts)
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&](const ScreenCase& c) { return c.script == s; }))
            << s << ".keys is in no case";
    for (const auto& entry : read_table(read_file(kTable)))
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases),
                                [&](const ScreenCase& c) { return c.name() == entry.first; }))
            << "screen_digests.txt records " << entry.first << ", which no case runs";
}

}  // namespace
}  // namespace fonedit::e2e
