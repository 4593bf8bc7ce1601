#include "support/test_rig.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "support/files.h"

namespace fonedit::testing {

TestRig::TestRig(const std::string& font_dir, bool with_mouse)
    : mouse(with_mouse ? &input : nullptr),
      resident(font_dir),
      program(Platform{surface, video, console, keyboard, mouse, dos, resident, clock, break_keys}) {
    dos.set_critical_error_handler(&program);
}

TempDir::TempDir() {
    char pattern[] = "/tmp/fonedit-test-XXXXXX";
    char* made = mkdtemp(pattern);
    if (!made) throw std::runtime_error("mkdtemp failed");
    path_ = made;
}

static void remove_tree(const std::string& path) {
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            std::string child = path + "/" + name;
            struct stat st {};
            if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                chmod(child.c_str(), 0700);
                remove_tree(child);
            } else {
                unlink(child.c_str());
            }
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

TempDir::~TempDir() { remove_tree(path_); }

void TempDir::write_file(const std::string& name, const std::string& bytes) const {
    testing::write_file(file(name), bytes);
}

std::string TempDir::read_file(const std::string& name) const { return testing::read_file(file(name)); }

}  // namespace fonedit::testing
