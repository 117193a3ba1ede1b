/*
 * Gives menu tests a common way to open a menu, choose an item and check the outcome. A test
 * passes a function that opens the menu, and the helpers call it as often as they need the menu
 * afresh. File dialogs never wait for a user: the handler set in the constructor records the
 * request and answers with the file prepared beforehand.
 */
#pragma once

#include "EditorFixture.h"
#include "editor/menus/Menus.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/FileUtils.h"

#include <gmock/gmock.h>

namespace kestu::editor::menu_test {

using namespace instrument;
using namespace shared;
using namespace testing;
using TCaptions = std::vector<std::string>;

class TMenuFixture : public TEditorFixture {
protected:
    /// An item, and what holds after it was chosen and not before.
    struct TCase {
        TMenuPath Path;
        std::function<bool()> Holds;
        /// What the item is called the next time, when it is checked.
        TMenuPath Checked{};
    };

    TMenuFixture()
    {
        Desktop.OnChoose = [this](const platform::TChooserRequest& request) {
            LastRequest = request;
            // Handing the name out also clears it, so one prepared file answers one dialog, and a
            // further dialog is cancelled by the empty string.
            return std::exchange(NextFile, {});
        };
    }

    void RunCases(const std::function<void()>& open, const std::vector<TCase>& cases)
    {
        // The cases share one editor and run in order, so a condition must still be false after
        // all cases before it.
        for (const TCase& c : cases) {
            SCOPED_TRACE(PrintToString(c.Path));
            EXPECT_FALSE(c.Holds());
            Pick(open, c.Path);
            EXPECT_TRUE(c.Holds());
            EXPECT_FALSE(Effect.IgnoreAutoSelect());
            if (!c.Checked.empty()) {
                // The check mark is read from a newly opened menu, which is then closed without a
                // choice so that the command does not run twice.
                open();
                EXPECT_TRUE(MenuItem(c.Checked).Checked);
                CloseMenu();
            }
        }
    }

    /// `file` answers the file dialog that the item opens; none cancels it.
    void Pick(const std::function<void()>& open, const TMenuPath& path, const std::string& file = {})
    {
        // Set before the menu opens; the empty default also drops a file that an earlier item left
        // unused.
        NextFile = file;
        open();
        ChooseMenuItem(path);
        Advance();
    }

    TCaptions CaptionsOf(const std::function<void()>& open, const TMenuPath& path = {})
    {
        open();
        TCaptions captions = MenuCaptions(path);
        CloseMenu();
        return captions;
    }

    /// Runs the command of an item that no user can reach.
    void PickHidden(const forms::TMenu& menu, const TMenuPath& path, const std::string& file = {})
    {
        // The wrapper makes the top level look like any submenu, so one loop can walk the whole
        // path.
        const forms::TMenuItem root{.Items = menu};
        const forms::TMenuItem* item = &root;
        bool isHidden = false;
        for (const std::string& caption : path) {
            const auto found = std::find_if(item->Items.begin(), item->Items.end(),
                                            [&](const forms::TMenuItem& each) { return each.Caption == caption; });
            ASSERT_NE(found, item->Items.end()) << caption;
            item = &*found;
            // One hidden item on the path is enough, as a visible entry below a hidden parent is
            // out of reach too.
            isHidden |= !item->Visible;
        }
        EXPECT_TRUE(isHidden) << path.back();
        NextFile = file;
        item->OnClick();
    }

    std::function<void()> Button(const std::string& name)
    {
        return [this, name] { Click(name); };
    }

    std::function<void()> Opener(void (TMenus::*show)())
    {
        // Window is read at each call, so the opener also works on an editor that was created
        // after it.
        return [this, show] { (Window->Menus().*show)(); };
    }

    engine::TDrumPad& Pad(int index) { return Effect.MutablePads()[static_cast<std::size_t>(index)]; }
    std::string Path(std::string_view name) const { return Globals.Folder / name; }
    TCaptions FilesIn(std::string_view folder) const { return ListFiles(Path(folder), "*"); }

    platform::TChooserRequest LastRequest;
    std::string NextFile;
};

} // namespace kestu::editor::menu_test
