/*
 * Runs the download dialog in its own event loop, and ends when it closes.
 */
#include "updater/download_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QApplication::setApplicationName("Solvanta uuendus");
    tolvik::updater::DownloadWindow().exec();
}
