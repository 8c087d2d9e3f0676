#pragma once
// What the manual page needs of the window that holds it: the program folder, the section
// bounds, the page's tab and the hint panel.
// The page sees the window through this and nothing else.
#include <QString>
#include <filesystem>
#include <functional>

namespace velk::ui {

class ManualPageHost {
public:
    virtual std::filesystem::path programFolder() const = 0;
    virtual void applySectionBounds(int section) = 0; // previous/next for the selected section
    virtual bool silenced() const = 0;                // a load is setting the controls
    virtual void silently(const std::function<void()>& change) = 0; // no change handlers run
    virtual bool manualTabShown() const = 0;
    virtual void showManualTab() = 0;
    virtual void showHint(const QString& text) = 0; // the main status line's first panel

protected:
    ~ManualPageHost() = default;
};

} // namespace velk::ui
