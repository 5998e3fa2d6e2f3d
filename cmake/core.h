// Precompiled for the rules.
#include <QByteArray>
#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <source_location>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>
