// The names the row's track boxes and lists show: the stored entries read
// as the probe names the tracks, language and title, then the stream number
// in parentheses; the entries themselves stay as the conversion reads them.

#include <QtTest>

#include "mainwindow/track_labels.h"

using namespace orvanta;

// Checks TrackLabel on single entries, ReadStreamTitles on a sample information text, and
// TrackLabels on a whole list using the titles just read. Qt Test runs labels once for each row
// that labels_data adds. Titles are keyed by stream number, the same number that ends an entry
// after its last comma.
class TrackLabelsTest : public QObject {
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void titlesOfAnInformationText();
};

void TrackLabelsTest::labels_data()
{
    // The column names and types must match the QFETCH calls in labels, or the fetch fails at run
    // time.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label");
    QTest::newRow("subtitle with language") << "English,3" << "English (3)";
    QTest::newRow("subtitle with language and title") << "French,4" << "French - Director (4)";
    QTest::newRow("subtitle known by its title") << "Commentary,5" << "Commentary (5)";
    QTest::newRow("audio of no language") << "und aac (LC), 44100 Hz, stereo,1" << "aac (LC), 44100 Hz, stereo (1)";
    QTest::newRow("audio with a blank for its language") << " mp3, 48000 Hz, mono,2" << "mp3, 48000 Hz, mono (2)";
    QTest::newRow("nothing but the number") << "und,7" << "(7)";
    QTest::newRow("none") << "None" << "None";
    QTest::newRow("add subtitle") << "Add subtitle" << "Add subtitle";
    QTest::newRow("plain numbered entry") << "Language 1" << "Language 1";
    QTest::newRow("a comma but no number") << "Waiting, please" << "Waiting, please";
}

void TrackLabelsTest::labels()
{
    QFETCH(QString, entry);
    QFETCH(QString, label);
    // One map serves the whole table: stream 4 gains " - Director", while stream 5's title equals
    // the entry's own text and so must appear only once.
    const StreamTitles titles = {{4, "Director"}, {5, "Commentary"}};
    QCOMPARE(QString::fromStdString(TrackLabel(entry.toStdString(), &titles)), label);
}

void TrackLabelsTest::titlesOfAnInformationText()
{
    const std::string info =
        "Duration: 00:00:10.000, start: 0.000000, bitrate: 900 kb/s\r\n"
        "Stream #0(und): Video: h264, yuv420p, 320x240\r\n"
        "    title : Picture\r\n"
        "Stream #1(eng): Audio: aac (LC), 48000 Hz, stereo (default)\r\n"
        "Stream #2(eng): Subtitle: subrip\r\n"
        "    title : Commentary\r\n"
        "Stream #3: Subtitle: ass\r\n";
    const StreamTitles titles = ReadStreamTitles(info);
    QCOMPARE(titles.size(), size_t(1));  // the video's title is no track's
    QCOMPARE(titles.at(2), std::string("Commentary"));
    // Stream 3 has no title line in the text, so "Default,3" only gets its number moved into
    // parentheses.
    const std::vector<std::string> labels = TrackLabels({"None", "English,2", "Default,3", "Add subtitle"}, &titles);
    QCOMPARE(labels, (std::vector<std::string>{"None", "English - Commentary (2)", "Default (3)", "Add subtitle"}));
}

QTEST_MAIN(TrackLabelsTest)
#include "test_track_labels.moc"
