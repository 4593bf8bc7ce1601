// A session of the editor planned step by step: each step adds key-script
// lines and the change it should make to the expected EditorModel, and
// most add a screenshot to compare against that model afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/editing_model.h"

namespace fonedit::e2e {

// The glyph with this GlyphIndex as the library file holds it.
using GlyphSource = std::function<DotPicture(const SampleLibrary&, int index)>;

class Plan {
public:
    struct Checkpoint {
        std::string label;
        std::string shot;
        EditorModel expected;
    };

    // Opens `library` from the font list and fetches its worked glyph.
    Plan(std::string shot_dir, const SampleLibrary& library, GlyphSource glyphs);

    EditorModel& model() { return model_; }
    const SampleLibrary& library() const { return *model_.lib; }
    const DotPicture& worked_glyph() const { return worked_glyph_; }

    // Space-separated key names ("Shift-F9 Up Esc"), then the effect.
    void keys(const std::string& names, const std::string& label, const std::function<void(EditorModel&)>& effect);
    // The same without a screenshot.
    void quietly(const std::string& names, const std::function<void(EditorModel&)>& effect);
    // Cursor to (x, y) with Home and the arrows.
    void move_to(int x, int y);
    // The pointer at pixel (px, py) with no button: the cursor follows it.
    void point_at_pixel(int px, int py, const std::string& label);
    // A stroke with `button` ("left" or "right") over these dots, released
    // over the last one.
    void stroke(const std::string& button, const std::vector<Dot>& dots, const std::string& label);
    // The same over pointer pixels, which may lie outside the grid.
    void stroke_pixels(const std::string& button, const std::vector<Dot>& pixels, const std::string& label);
    // `buttons` ("both" or "middle") pressed and released over dot d.
    void press_without_drawing(const std::string& buttons, Dot d, const std::string& label);
    // Shift-F1 and the font list's keys to `next`, then its worked glyph.
    // A modified glyph first gets the save dialog, which is left with Esc.
    void switch_library(const SampleLibrary& next);
    // PgDn to the next glyph; a modified glyph is dropped at the question.
    void next_glyph();
    // Fetches the library's worked glyph with F2; a modified glyph is
    // dropped at the question.
    void pick_worked_glyph();
    // F3 and Enter at the question: the main view goes to its own record.
    void save_in_place();
    // The record that save_in_place should have written.
    const std::string& saved_record() const { return saved_record_; }

    // Esc and Y; the save question that follows, when the glyph counts as
    // modified, is answered N. Ends the plan.
    std::string script();
    const std::vector<Checkpoint>& checkpoints() const { return checkpoints_; }
    const std::string& leave_shot() const { return leave_shot_; }
    bool expects_save_question() const { return model_.modified; }

    // The pixel in the middle of the magnified cell of dot d.
    int cell_px(int x) const;
    int cell_py(int y) const;

private:
    void checkpoint(const std::string& label);
    void add_keys(const std::string& names);
    void add_mouse(int px, int py, const std::string& buttons);
    Dot dot_under_confined_pointer(int px, int py) const;

    std::string shot_dir_;
    GlyphSource glyphs_;
    EditorModel model_;
    DotPicture worked_glyph_;
    std::string lines_;
    std::vector<Checkpoint> checkpoints_;
    std::string leave_shot_;
    std::string saved_record_;
};

// Compares one screenshot with the model: grid cells, block colours and
// cursor, both previews, the cursor position on row 10 and hint row 25.
void expect_screen_matches(const Screenshot& shot, const EditorModel& expected);

}  // namespace fonedit::e2e
