#pragma once

#include "company/company.h"
#include "shell/entries.h"

#include <QMainWindow>

class QLabel;
class QScrollArea;

namespace tolvik::shell {

/// The menu bar over the launcher, or over the company's background picture.
class MainWindow : public QMainWindow {
public:
    /// `start` is called with the target of each entry that is chosen. The window fills the screen, or `screen` when
    /// one is given; a screen up to 801 pixels wide gets the narrow launcher.
    MainWindow(std::function<void(const Target&)> start, bool developerMode, QSize screen = {});

    /// `scrdesign`: shapes the caption, the menus and the background by the company and its active month.
    void dress(Company& company);
    /// The caption alone: the program, the company and its active month.
    void showCaption(const Company& company);
    /// Shows this picture, or the launcher when there is no such file.
    void showBackground(Company& company, const QString& file);
    /// None when a form runs on its own.
    static MainWindow* current();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addEntries(QWidget& menu, const std::vector<Entry>& entries, bool payoutModel);
    QWidget* launcher(const Company& company);
    QWidget* launcherEntry(const Entry& entry, bool payoutModel);

    std::function<void(const Target&)> start_;
    bool developerMode_;
    bool wide_;
    QScrollArea* desk_;
    QLabel* picture_;
    /// What the window was last dressed for.
    QString dressedFor_;
};

} // namespace tolvik::shell
