#!/usr/bin/env python3
"""Writes src/ui/texts.h: every text of the editor as GB2312 bytes.

The editor stores and shows its texts in GB2312; this keeps the readable
form beside each constant. Run it again after changing a text here:
    python3 tools/make_texts.py > src/ui/texts.h
With --check FILE it writes nothing and fails, showing the difference,
when FILE is not what it makes (a test of the build runs that).
"""

import difflib
import sys

ARROWS = "\x18 \x19 \x1a \x1b"

TEXTS = [
    # start-up and font list
    ("kTitle", "字库维护程序"),
    ("kListPrompt", "   回车键 选中                → ↑ ↓ ←   选择                   ESC 退出    "),
    ("kNoFontFiles", "无 .FON 文件.       请按键返回..."),
    ("kFontFileOpenError", "字库文件打开错!   按键退出!"),
    # status box
    ("kStatusFile", "文件:" + " " * 29),
    ("kStatusKind", "  类型......" + " " * 22),
    ("kStatusStyle", "  字体......" + " " * 22),
    ("kStatusLayout", "  排列......" + " " * 22),
    ("kStatusSize", "  大小......" + " " * 22),
    ("kStatusPlace", "  位置......" + " " * 22),
    ("kStatusNoFiles", " 现无字库文件!         "),
    ("kValueAscii", "ASCII字库          "),
    ("kValueChinese", "中文字库           "),
    ("kValueBlank", " " * 19),
    ("kValueStyleUnknown", "字体未知           "),
    ("kValueStyleSong", "宋体字库           "),
    ("kValueStyleKai", "楷体字库           "),
    ("kValueStyleHei", "黑体字库           "),
    ("kValueStyleFangSong", "仿宋字库           "),
    ("kValueStyleSymbols", "符号字库           "),
    ("kValueDisplayLayout", "显示字库方式       "),
    ("kValuePrintLayout", "打印字库方式       "),
    ("kValueInFontFile", "在字库文件中       "),
    # opening and file errors
    ("kOpenFailed", "打开文件失败! "),
    ("kPressKeyToReturn", "按键返回..."),
    ("kSeekError", "文件定位错误!"),
    ("kWriteFailed", "写字库文件失败!"),
    ("kWriteFailedKey", "按键返回!"),
    ("kLockWaitHolder", "字库被进程 %d 锁住, 等待中... Esc 放弃"),
    ("kLockWaitOther", "字库被其他程序锁住, 等待中... Esc 放弃"),
    ("kOpenReasonNotFound", "文件不存在. "),
    ("kOpenReasonNoAccess", "无权读取文件. "),
    ("kOpenReasonOther", "系统错误. "),
    # save dialog
    ("kSaveAtQuWei", "存回位置 %02d %02d"),
    ("kSaveAtCode", "存回位置 %04d "),
    ("kYesNo", " Y/(N)?"),
    ("kSaveZone", "存回位置 区:"),
    ("kSavePosition", "存回位置 位:"),
    ("kSaveAsciiCode", "存回ASCII码:"),
    ("kBadQuWei", "错误区位码!"),
    ("kBadCode", "错误码!"),
    ("kPressKeyBack", "按键返回!"),
    # prompts
    ("kAskLeave", "退出 [y/n]? _"),
    ("kAskSave", "保存否 [y/n]? _"),
    ("kEnterHanzi", "请输入汉字: "),
    ("kBadCodeAgain", "错误码!再输入!"),
    # go to a code (Ctrl-G) and the text preview (Ctrl-T)
    ("kGotoPrompt", "转到字符:"),
    ("kGotoFormsChinese", "区位/内码/U+/字"),
    ("kGotoFormsAscii", "码0-255/U+/字符"),
    ("kPreviewPrompt", "预览文字 (回车显示, Esc 返回):"),
    # status panel
    ("kPanelEdit", "编辑"),
    ("kPanelFont", "字库: %s"),
    ("kPanelKindChinese", "类型: 中文"),
    ("kPanelKindAscii", "类型: ASCII"),
    ("kPanelStyleChinese0", "字体: 未知  "),
    ("kPanelStyleChinese1", "字体: 宋体  "),
    ("kPanelStyleChinese2", "字体: 楷体  "),
    ("kPanelStyleChinese3", "字体: 黑体  "),
    ("kPanelStyleChinese4", "字体: 仿宋体"),
    ("kPanelStyleChinese5", "字体: 符号"),
    ("kPanelStyleAscii0", "字体: 未知  "),
    ("kPanelStyleAscii1", "字体: 8*16  "),
    ("kPanelStyleAscii2", "字体: 12*24 "),
    ("kPanelStyleAscii3", "字体: HELVB "),
    ("kPanelStyleAscii4", "字体: MODERN"),
    ("kPanelStyleAscii5", "字体: ROMAN "),
    ("kPanelStyleAscii6", "字体: SCRIPT"),
    ("kPanelStyleAscii7", "字体: TMSRB "),
    ("kPanelLayoutPrint", "排列: 打印方式"),
    ("kPanelLayoutDisplay", "排列: 显示方式"),
    ("kPanelSize", "大小: %2d x %2d"),
    ("kPanelCharset", "字符集:国标 " + " 简"),
    ("kMainViewTitle", "主视窗"),
    ("kAuxViewTitle", "辅视窗"),
    ("kGlyphCodeQuWei", "区位码: %02d %02d "),
    ("kGlyphCodeAscii", "ASCII : %d   "),
    ("kCursorPosition", "光标: %02d %02d "),
    ("kHintRow25", "S+换字库  复原  剪块   复制块    反相     填充    镜象    清除   减行列        "),
    ("kHintRow25Block", "剪块   复制块    块反相   块填充  块镜象  块清除"),
    ("kHintRow26", "F 1帮助  2调字 3存字 4主辅交换 5复制辅窗 6标记块  7旋转  8贴块  9加行列  10退出"),
]

HELP = [
    "*------------------ 编辑命令表 ------------------------*",
    "*        F1 帮助                    F2 调字            *",
    "*  Shift F1 转换字库          Shift F2 字体复原        *",
    "*        F3 存字                    F4 主辅视窗交换    *",
    "*  Shift F3 剪块 (CUT)        Shift F4 复制块          *",
    "*        F5 复制辅视窗              F6 块标记开关      *",
    "*  Shift F5 (主/块)反相       Shift F6 (主/块)填充     *",
    "*        F7 字体旋转                F8 贴块 (PASTE)    *",
    "*  Shift F7 (主/块)镜象       Shift F8 (主/块)清除     *",
    "*        F9 加行列移动             F10 退出            *",
    "*  Shift F9 减行列移动                                 *",
    "*                                                      *",
    "*  " + ARROWS + " :  移动光标                                 *",
    "*  Shift+ " + ARROWS + " : 移动光标，画线／擦除               *",
    "*  PgUp:      前一字符        PgDn:      后一字符      *",
    "*  Ctrl+PgUp: 第一字符        Ctrl+PgDn: 最后字符      *",
    "*  Home: 移动光标到左上角     End : 移动光标到右下角   *",
    "*  空格: 点反相               回车键：重画             *",
    "*  Esc : 退出                                          *",
    "*                                                      *",
    "*--------------- 请 按 任 意 键 返 回 -----------------*",
]

HELP_WIDTH = 56  # columns of a help line, a Hanzi two


def columns(text):
    return len(text.encode("gb2312"))


def help_row(text):
    """A line of the second page: the text between the frame's stars."""
    return "*" + text + " " * (HELP_WIDTH - 2 - columns(text)) + "*"


def help_rule(text):
    """A ruled line of the second page, the text in the middle of the dashes."""
    dashes = HELP_WIDTH - 2 - columns(text)
    return "*" + "-" * (dashes // 2) + text + "-" * (dashes - dashes // 2) + "*"


# The second page (PgDn or F1 on the first): the keys added since the table
# above, which stays as it was.
HELP_MORE = [
    help_rule(" 编辑命令表 (续) "),
    help_row("    Ctrl+G 转到字符                Ctrl+T 预览文字"),
    help_row("    Ctrl+Z 撤消                    Ctrl+Y 重做"),
    help_row("                             Ctrl+Shift+Z 重做"),
    help_row(""),
    help_row("  Ctrl+G 转到:"),
    help_row("      区位码  16 01  1601          内码  B0A1  0xB0A1"),
    help_row("      Unicode U+554A               汉字  啊"),
    help_row("      ASCII字库: 码 65  0x41  U+00E9  字符 é"),
    help_row(""),
    help_row("  Ctrl+T: 用本字库显示一行文字, 缺字显示为空框"),
    help_row("  Ctrl+Z, Ctrl+Y: 一次修改为一步, 换字后重新开始"),
    help_row(""),
    help_row("  鼠标左键: 画点               鼠标右键: 擦除"),
    help_row("  关闭窗口: 同 Esc"),
    help_row(""),
    help_row("  详见 docs/KEYS.md"),
    help_row(""),
    help_row(""),
    help_row(""),
    help_rule(" PgUp 上一页   请 按 任 意 键 返 回 "),
]


def c_literal(text):
    out = []
    after_escape = False
    for b in text.encode("gb2312"):
        if 0x20 <= b < 0x7F and chr(b) not in '"\\':
            if after_escape and chr(b) in "0123456789abcdefABCDEF":
                out.append('""')
            out.append(chr(b))
            after_escape = False
        else:
            out.append("\\x%02X" % b)
            after_escape = True
    return '"' + "".join(out) + '"'


def header_lines():
    lines = [
        "// Generated by tools/make_texts.py: the editor's texts in GB2312.",
        "// Edit the list there, not this file.",
        "#pragma once\n",
        "namespace fonedit::texts {\n",
    ]
    for name, text in TEXTS:
        shown = text.replace("\n", "\\n")
        lines.append("// %s" % shown.rstrip() if shown.strip() else "// (blanks)")
        lines.append("constexpr const char %s[] = %s;" % (name, c_literal(text)))
    lines.append("\nconstexpr int kHelpLineCount = %d;" % len(HELP))
    lines.append("constexpr const char* kHelpLines[kHelpLineCount] = {")
    for line in HELP:
        lines.append("    %s," % c_literal(line))
    lines.append("};\n")
    lines.append("// The second page, as many lines as the first, over the same rows.")
    lines.append("constexpr const char* kHelpMoreLines[kHelpLineCount] = {")
    for line in HELP_MORE:
        lines.append("    %s," % c_literal(line))
    lines.append("};\n")
    lines.append("}  // namespace fonedit::texts")
    return lines


def check_help_pages():
    """Both pages cover the same rows and columns, so one hides the other."""
    for page in (HELP, HELP_MORE):
        assert len(page) == len(HELP), "the help pages differ in length"
        for line in page:
            assert columns(line) == HELP_WIDTH, "help line not %d columns: %r" % (HELP_WIDTH, line)


def header_text():
    check_help_pages()
    return "".join(line + "\n" for line in header_lines())


def check(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        current = f.read()
    wanted = header_text()
    if current == wanted:
        return 0
    sys.stdout.writelines(difflib.unified_diff(
        current.splitlines(True), wanted.splitlines(True), path, "what tools/make_texts.py makes"))
    print("%s differs from what tools/make_texts.py makes; run:\n"
          "    python3 tools/make_texts.py > %s" % (path, path))
    return 1


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        return check(argv[2])
    if len(argv) != 1:
        print("usage: make_texts.py [--check FILE]", file=sys.stderr)
        return 2
    sys.stdout.write(header_text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
