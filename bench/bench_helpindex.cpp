// Times topic search on the help index the build ships (with the Free
// Pascal reference, thousands of entries): FindTopics for every keyword's
// first word of every help file the index names, on an open index, and the
// whole look-up of a topic search, which opens the index anew each time.
//
//   bench_helpindex [HELP folder] [runs]

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QStringList>

#include "BenchTiming.h"

#include "platform/HelpFile.h"
#include "shell/HelpIndex.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString help = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORX_ROOT_DIR "/HELP");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const QString index = help + QLatin1Char('/') + QLatin1String(HelpIndexFileName);

    THelpIndexReader reader;
    QString error;
    if (!reader.OpenHelpIndex(index, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(index), qPrintable(error));
        return 1;
    }
    QStringList words;
    for (const QString& name : reader.HelpFileNames)
        if (const std::optional<THelpFile> file = ReadHelpFile(help + QLatin1Char('/') + name))
            for (const THelpTopic& topic : file->Topics)
                for (const QString& keyword : topic.Keywords)
                    words << keyword.section(QLatin1Char(' '), 0, 0);
    if (words.isEmpty()) {
        std::fprintf(stderr, "no keywords\n");
        return 1;
    }

    std::vector<double> open, lookup;
    qint64 matches = 0;
    for (int run = 0; run < runs; ++run) {
        open.push_back(ThreadCpuMillisecondsOf([&] {
            for (const QString& word : words) {
                reader.FindTopics(word);
                matches += reader.Matches.size();
            }
        }));
        lookup.push_back(ThreadCpuMillisecondsOf([&] {
            for (int i = 0; i < 1000; ++i) {
                reader.OpenHelpIndex(index);
                reader.FindTopics(words[i % words.size()]);
            }
        }));
    }
    std::printf("index: %lld bytes, %lld blocks of %lld bytes, %lld words searched\n",
                reader.IndexFileSize, qlonglong(reader.BlockKeys.size()), reader.BlockSize, qlonglong(words.size()));
    std::printf("FindTopics on the open index: median %.2f us per word (%lld matches)\n",
                Median(open) * 1000.0 / words.size(), matches / runs);
    std::printf("open the index and FindTopics: median %.2f us per search\n", Median(lookup) * 1000.0 / 1000);
    return 0;
}
