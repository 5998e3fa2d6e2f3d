#pragma once

#include "records/program.h"
#include "shell/main_window.h"

#include <QElapsedTimer>

namespace tolvik::shell {

/// Readies a company for its first use in this run: settings, the upgrade of its tables, the recovery of an
/// interrupted month change. False when it cannot be used; `atStart` when it is the company that the program opens
/// by itself.
bool prepareCompany(Installation& installation, Company& company, bool atStart);

/// `palk`: one running copy of the program, from its start-up to its shutdown.
class Application {
public:
    explicit Application(const QString& programFolder);
    /// `lopetamine`
    ~Application();
    Q_DISABLE_COPY_MOVE(Application)

    /// Opens the company used last, or lets the user choose one. Ends the program when none is opened.
    void start();

private:
    void showSplash();
    void closeSplash();
    void run(const Target& target);
    /// Makes this the company in use; false when the former one stays.
    bool open(const Firmad& row, bool atStart);
    void registerFor(int companyId, const QString& companyFolder);
    bool chooseCompany();

    Installation installation_;
    std::unique_ptr<Company> company_;
    MainWindow window_;
    std::unique_ptr<QWidget> splash_;
    QElapsedTimer splashShown_;
    Guard errorLog_;
};

} // namespace tolvik::shell
