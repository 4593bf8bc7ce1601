/* The least a headless start of the editor must do, as a program of its
 * own, to time beside the editor and /bin/true (floor/start_headless):
 *
 *   fonedit_start_floor FONT_DIR KEYS LIBRARY
 *
 * It maps what the editor must have (the C library alone), reads the key
 * script, lists the font directory and looks at every library's size (its
 * kind), takes the library the editor opens first as the editor does (opened, its lock
 * taken, the read-only attribute cleared and put back, the lock let go),
 * and writes the pages of a 640x480 screen that the title screen and its
 * font list cover: the rows of the title box and the list (16 to 215) and
 * the status row (368 to 383). It leaves out what drawing costs beyond
 * those stores (the glyphs' table, the text), the C++ library and every
 * check of the editor's own.
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kWidth = 640, kHeight = 480 };

/* The library's lock, where the editor takes it: one byte far past any library's end. */
static int lock_byte(int fd, short type) {
    struct flock lock = {.l_type = type, .l_whence = SEEK_SET, .l_start = 2199023255552LL, .l_len = 1};
    return fcntl(fd, F_OFD_SETLK, &lock);
}

static int read_script(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    static char piece[65536];
    const ssize_t got = read(fd, piece, sizeof piece);
    close(fd);
    return got < 0 ? -1 : 0;
}

static int list_libraries(const char* dir_path) {
    DIR* dir = opendir(dir_path);
    if (!dir) return -1;
    char path[4096];
    for (struct dirent* entry; (entry = readdir(dir)) != NULL;) {
        if (entry->d_name[0] == '.') continue;
        struct stat st;
        snprintf(path, sizeof path, "%s/%s", dir_path, entry->d_name);
        if (stat(path, &st) != 0) continue;
    }
    closedir(dir);
    return 0;
}

static int take_library(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) return -1;
    lock_byte(fd, F_RDLCK);
    fchmod(fd, st.st_mode | S_IWUSR);
    fchmod(fd, st.st_mode);
    lock_byte(fd, F_UNLCK);
    close(fd);
    return 0;
}

static void draw_title_rows(unsigned char* screen) {
    memset(screen + 16 * kWidth, 7, (216 - 16) * kWidth);
    memset(screen + 368 * kWidth, 1, 16 * kWidth);
    /* Nothing reads the screen back: without this the compiler drops the stores. */
    __asm__ volatile("" : : "r"(screen) : "memory");
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fputs("usage: fonedit_start_floor FONT_DIR KEYS LIBRARY\n", stderr);
        return 2;
    }
    if (read_script(argv[2]) != 0 || list_libraries(argv[1]) != 0 || take_library(argv[3]) != 0) return 1;
    unsigned char* screen = calloc(kWidth * kHeight, 1);
    if (!screen) return 1;
    draw_title_rows(screen);
    free(screen);
    return 0;
}
