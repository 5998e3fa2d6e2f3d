#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gmock/gmock.h>

namespace tolvik::widgets {
namespace {

using Graph = std::map<QString, QSet<QString>>;

/// For each file of the kit, by the name that its header and source share, the other files whose headers it includes.
Graph includesOfTheKit()
{
    const QRegularExpression include(R"(^#include "widgets/(\w+)\.h")", QRegularExpression::MultilineOption);
    Graph graph;
    for (const QFileInfo& file : QDir(KIT_SOURCES).entryInfoList({"*.h", "*.cpp"}, QDir::Files)) {
        QFile source(file.filePath());
        EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QSet<QString>& uses = graph[file.baseName()];
        for (const auto& match : include.globalMatch(QString::fromUtf8(source.readAll())))
            if (match.captured(1) != file.baseName())
                uses.insert(match.captured(1));
    }
    return graph;
}

QSet<QString> reachable(const Graph& graph, const QString& from)
{
    QSet<QString> seen;
    std::vector<QString> next{from};
    while (!next.empty()) {
        const QString file = next.back();
        next.pop_back();
        for (const QString& used : graph.at(file))
            if (!seen.contains(used) && graph.contains(used)) {
                seen.insert(used);
                next.push_back(used);
            }
    }
    return seen;
}

TEST(IncludesTest, TheKitsFilesStandInOneOrder)
{
    // A control knows its window only as a `Host`, and the fields reach the message dialogs through `desktop`: no
    // file both uses and is used by another.
    const Graph graph = includesOfTheKit();
    ASSERT_TRUE(graph.contains("window") && graph.contains("control") && graph.contains("desktop"));
    for (const auto& [file, uses] : graph)
        for (const QString& other : reachable(graph, file))
            EXPECT_FALSE(reachable(graph, other).contains(file))
                << file.toStdString() << " and " << other.toStdString() << " include each other";
}

} // namespace
} // namespace tolvik::widgets
