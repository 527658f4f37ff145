#include "mainwindow/DesignCatalogue.h"

#include <QByteArray>
#include <QHash>

#include <list>

QList<DesignTable> allDesigns()
{
    return {windowDesign(), memoryPageDesign(), filterPageDesign(), agcPageDesign(),
        cwRttyPageDesign(), vfoPageDesign(), audioPageDesign(), setupPageDesign()};
}

const ControlDesign* findDesign(QStringView name, int index)
{
    static const QHash<QString, const ControlDesign*> byKey = [] {
        QHash<QString, const ControlDesign*> map;
        for (const DesignTable& table : allDesigns())
            for (const ControlDesign& d : table)
                map.insert(QString::fromLatin1(d.name) + QLatin1Char('.') + QString::number(d.index), &d);
        return map;
    }();
    return byKey.value(name.toString() + QLatin1Char('.') + QString::number(index));
}

const char* spacedWords(std::initializer_list<std::pair<int, const char*>> words)
{
    static std::list<QByteArray> kept; // stable addresses
    QByteArray line;
    for (const auto& [blanks, word] : words)
        line += QByteArray(blanks, ' ') + word;
    kept.push_back(line);
    return kept.back().constData();
}
