/*
 * Builds the key and mouse script for the editor and, alongside it, the state the model expects
 * after each step. Steps append script lines to lines_ and apply the matching change to model_; a
 * checkpoint then requests a screenshot and stores a copy of the model with it. Script and model
 * must advance in the same order, since whether the model is modified decides which answers to the
 * save question go into the script. Once the script has run, expect_screen_matches compares each
 * screenshot with its stored model.
 */
#include "e2e/editing_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "e2e/screen_expect.h"
#include "format/gb2312.h"
#include "ui/texts.h"

namespace fonedit::e2e {

namespace {

constexpr int kPitch = 16;  // pixels per magnified dot in every sample library

std::string cursor_text(int x, int y) {
    // The model counts from 0 and the screen from 1, so (0, 0) reads "01 01".
    char line[48];
    std::snprintf(line, sizeof line, "光标: %02d %02d ", x + 1, y + 1);
    return *utf8_to_gb2312(line);
}

std::string dot_text(Dot d) { return "(" + std::to_string(d.x) + "," + std::to_string(d.y) + ")"; }

}  // namespace

Plan::Plan(std::string shot_dir, const SampleLibrary& library, GlyphSource glyphs)
    : shot_dir_(std::move(shot_dir)), glyphs_(std::move(glyphs)) {
    // One Right for each entry before the library, counting from the top of the list.
    for (int k = 0; k < library.list_index; ++k) add_keys("Right");
    add_keys("Enter");
    // library() reads the pointer that open sets, so this must come before pick_worked_glyph.
    model_.open(library, glyphs_(library, 0), false);
    pick_worked_glyph();
}

// The 8 is half the pitch: dot 3 covers grid_left + 48 to + 63 and gives + 56.
int Plan::cell_px(int x) const { return geometry_of(library().width, library().height).grid_left + kPitch * x + 8; }
int Plan::cell_py(int y) const { return geometry_of(library().width, library().height).grid_top + kPitch * y + 8; }

void Plan::add_keys(const std::string& names) {
    std::istringstream words(names);
    for (std::string name; words >> name;) lines_ += "key " + name + "\n";
}

void Plan::add_mouse(int px, int py, const std::string& buttons) {
    lines_ += "mouse " + std::to_string(px) + " " + std::to_string(py) + " " + buttons + "\n";
}

void Plan::checkpoint(const std::string& label) {
    // The number is the count of checkpoints so far, so the first shot is step0.png and names
    // never repeat within a plan.
    const std::string shot = shot_dir_ + "/step" + std::to_string(checkpoints_.size()) + ".png";
    lines_ += "shot " + shot + "\n";
    // The model is stored by value, so later steps cannot alter what this shot is compared with.
    checkpoints_.push_back({label, shot, model_});
}

void Plan::keys(const std::string& names, const std::string& label, const std::function<void(EditorModel&)>& effect) {
    quietly(names, effect);
    checkpoint(label);
}

void Plan::quietly(const std::string& names, const std::function<void(EditorModel&)>& effect) {
    add_keys(names);
    // An empty function is allowed, for keys that should leave the model as it is.
    if (effect) effect(model_);
}

void Plan::move_to(int x, int y) {
    // Home gives a known start at (0, 0), so the arrows can be counted without regard to where the
    // cursor was.
    std::string names = "Home";
    for (int k = 0; k < x; ++k) names += " Right";
    for (int k = 0; k < y; ++k) names += " Down";
    quietly(names, [x, y](EditorModel& m) {
        m.cursor_x = x;
        m.cursor_y = y;
    });
}

// The driver keeps the pointer inside the limits set for the grid: x from
// grid_left + 1 to grid_left + 16 w - 3, y from grid_top + 1 to
// grid_top + 16 h - 2.
Dot Plan::dot_under_confined_pointer(int px, int py) const {
    const ScreenGeometry& g = geometry_of(library().width, library().height);
    const int x = std::clamp(px, g.grid_left + 1, g.grid_left + kPitch * g.width - 3);
    const int y = std::clamp(py, g.grid_top + 1, g.grid_top + kPitch * g.height - 2);
    // With 16 columns the clamped offset runs from 1 to 253, so the division gives 0 to 15 even
    // for a pointer far outside the grid.
    return {(x - g.grid_left) / kPitch, (y - g.grid_top) / kPitch};
}

void Plan::point_at_pixel(int px, int py, const std::string& label) {
    add_mouse(px, py, "none");
    const Dot d = dot_under_confined_pointer(px, py);
    model_.cursor_x = d.x;
    model_.cursor_y = d.y;
    checkpoint(label);
}

void Plan::stroke(const std::string& button, const std::vector<Dot>& dots, const std::string& label) {
    std::vector<Dot> pixels;
    // Cell centres lie within the pointer limits, so each pixel maps back to the dot it came from.
    for (const Dot& d : dots) pixels.push_back({cell_px(d.x), cell_py(d.y)});
    stroke_pixels(button, pixels, label);
}

// Needs at least one pixel, as the first and last are used directly. The model takes each position
// once, because setting the same dot twice changes nothing.
void Plan::stroke_pixels(const std::string& button, const std::vector<Dot>& pixels, const std::string& label) {
    // The poll that sees the button starts the stroke, and the stroke reads
    // the pointer once more before its first dot: the first position comes twice.
    add_mouse(pixels.front().x, pixels.front().y, button);
    for (const Dot& p : pixels) add_mouse(p.x, p.y, button);
    // Releasing at the last position keeps the cursor on the dot where the stroke ended.
    add_mouse(pixels.back().x, pixels.back().y, "none");
    std::vector<Dot> dots;
    std::string path;
    for (const Dot& p : pixels) {
        dots.push_back(dot_under_confined_pointer(p.x, p.y));
        // The path goes into the label, so a failed comparison names the dots of the stroke.
        path += dot_text(dots.back());
    }
    model_.stroke(button == "left", dots);
    checkpoint(label + " " + path);
}

void Plan::press_without_drawing(const std::string& buttons, Dot d, const std::string& label) {
    add_mouse(cell_px(d.x), cell_py(d.y), buttons);
    add_mouse(cell_px(d.x), cell_py(d.y), "none");
    // Both buttons are waited out inside one poll, which takes the release
    // too; the cursor follows the pointer at the poll after it.
    add_mouse(cell_px(d.x), cell_py(d.y), "none");
    // Only the cursor moves; no dot changes and modified keeps its value.
    model_.cursor_x = d.x;
    model_.cursor_y = d.y;
    checkpoint(label);
}

void Plan::switch_library(const SampleLibrary& next) {
    // Esc answers the save dialog, so modified has to be looked at before open clears it.
    std::string names = model_.modified ? "Shift-F1 Esc" : "Shift-F1";
    const int from = library().list_index;
    // At most one of the two loops runs: from index 0 to 3 gives three Rights, from 3 to 1 two
    // Lefts.
    for (int k = from; k < next.list_index; ++k) names += " Right";
    for (int k = next.list_index; k < from; ++k) names += " Left";
    names += " Enter";
    // Becomes keep_aux: the aux view survives only between libraries of equal glyph size. It is
    // worked out before open replaces library().
    const bool same_size = next.width == library().width && next.height == library().height;
    quietly(names, [&](EditorModel& m) { m.open(next, glyphs_(next, 0), same_size); });
    pick_worked_glyph();
}

void Plan::next_glyph() {
    // The answer n is needed only for a modified glyph, so this is decided before read clears the
    // flag.
    add_keys(model_.modified ? "PgDn n" : "PgDn");
    model_.glyph_index += 1;
    model_.read(glyphs_(library(), model_.glyph_index));
    checkpoint("the next glyph");
}

void Plan::pick_worked_glyph() {
    // F2 asks the save question first when the glyph counts as modified:
    // the changes are dropped.
    const std::string f2 = "key F2\n";
    std::string pick = library().pick_lines;
    // The answer goes straight after a leading F2 line, ahead of the keys that choose the glyph.
    if (model_.modified && pick.compare(0, f2.size(), f2) == 0) pick.insert(f2.size(), "key n\n");
    lines_ += pick;
    worked_glyph_ = glyphs_(library(), library().pick_index);
    model_.glyph_index = library().pick_index;
    model_.read(worked_glyph_);
    checkpoint(std::string("worked glyph of ") + library().file);
}

void Plan::save_in_place() {
    // saved is left as last read, so in the model restore_glyph still goes back to the dots from
    // before the save.
    quietly("F3 Enter", [](EditorModel& m) { m.modified = false; });
    saved_record_ = record_from_picture(model_.main, library().print_layout);
    checkpoint("after the save");
}

std::string Plan::script() {
    // leave_shot() is empty until this has run. The closing lines are not added to lines_, so a
    // second call returns the same script.
    leave_shot_ = shot_dir_ + "/leave.png";
    return lines_ + "key Esc\nkey y\nshot " + leave_shot_ + "\nkey n\n";
}

void expect_screen_matches(const Screenshot& shot, const EditorModel& m) {
    // A failure here returns at once, as the readings below depend on the screen width.
    ASSERT_EQ(shot.width, 640);
    const SampleLibrary& lib = *m.lib;
    const ScreenGeometry& g = geometry_of(lib.width, lib.height);
    const GridReading grid = read_grid(shot, g);
    EXPECT_EQ(grid.unreadable, 0) << "grid cells in no known colour";
    EXPECT_EQ(grid.dots, m.main) << "magnified grid";
    EXPECT_EQ(grid.marked, m.marked_cells()) << "cells in the block colours";
    EXPECT_EQ(grid.cursor_cells, 1);
    EXPECT_EQ(grid.cursor_x, m.cursor_x) << "cursor column";
    EXPECT_EQ(grid.cursor_y, m.cursor_y) << "cursor row";

    int bad_main = 0, bad_aux = 0;
    EXPECT_EQ(read_preview(shot, g.main_x, g.main_y, lib.width, lib.height, &bad_main), m.main)
        << "main preview";
    EXPECT_EQ(read_preview(shot, g.aux_x, g.aux_y, lib.width, lib.height, &bad_aux), m.aux) << "aux preview";
    EXPECT_EQ(bad_main + bad_aux, 0) << "preview pixels in no preview colour";

    EXPECT_EQ(text_mismatches(shot, 10, 1, cursor_text(m.cursor_x, m.cursor_y), 7, 0), 0) << "row 10";
    // A 24-dot-high grid's bottom frame lies on the first pixel line of row 25.
    const int covered = lib.height == 24 ? 1 : 0;
    // An anchor alone, marked = 1, already calls for the block hint.
    if (m.marked)
        EXPECT_EQ(text_mismatches(shot, 25, 17, texts::kHintRow25Block, 3 ^ 0x0E, 1, covered), 0) << "block hint";
    else
        EXPECT_EQ(text_mismatches(shot, 25, 1, texts::kHintRow25, 15 | 3, 1, covered), 0) << "normal hint";
}

}  // namespace fonedit::e2e
