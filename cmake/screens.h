// Precompiled for forms and layouts.
#include "core.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QTableView>
