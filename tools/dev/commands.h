#pragma once

#include <QStringList>

/// The commands of the developers' program. Each gets the words after its name and returns the exit code.
namespace tolvik::tools {

int openProgram(const QStringList& arguments);
int makeCompany(const QStringList& arguments);
int makeDemo(const QStringList& arguments);
int runBenchmark(const QStringList& arguments);
int runStep(const QStringList& arguments);
int runMonkey(const QStringList& arguments);
int runCrowd(const QStringList& arguments);
int payForever(const QStringList& arguments);
int runFuzz(const QStringList& arguments);
int squeezeDisk(const QStringList& arguments);
int makeRelease(const QStringList& arguments);
int takeScreens(const QStringList& arguments);

} // namespace tolvik::tools
