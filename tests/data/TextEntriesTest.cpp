// Checks the text entries and the Arabic font the data build writes: the list formats
// the player's loaders expect, the private-use encoding rules the recitation timing
// relies on, and that Qt loads the font and has a glyph for every character used.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every file the tests read is looked up in this folder, which comes from a build-time macro.
const std::string ContentDir = LUMAQI_CONTENT_DIR;

// MarkLeft through MarkLastDigit is the range of verse-number marks. The player appends these
// itself, so the Quran text must not contain them, while the font must draw them.
constexpr char16_t MarkLeft = 0xE17C;
constexpr char16_t MarkLastDigit = 0xE187;
// A unit at or above FirstSign counts as a sign when it stands alone as a word. The recitation
// timing skips such a word.
constexpr char16_t FirstSign = 0xE21B;

// Reads the whole file in binary mode, so CR LF pairs and UTF-16 byte pairs reach the callers
// unchanged. A file that cannot be opened throws, so it fails the test that asked for it instead
// of looking like an empty list.
std::string readFile(const std::string& name)
{
    std::ifstream in(ContentDir + "/" + name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + name + " in " + ContentDir);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// Pieces of the text between separators, empty pieces included.
template <class String>
std::vector<String> split(const String& text, const String& separator)
{
    std::vector<String> pieces;
    size_t start = 0;
    // Each match restarts the search just past the separator, and the final push keeps the tail
    // after the last one. So "a\r\nb" gives {"a", "b"}, "a\r\n" gives {"a", ""}, and an empty text
    // gives one empty piece. A trailing CR LF therefore shows up as an extra empty line, which the
    // line-count and non-empty checks report.
    for (size_t pos; (pos = text.find(separator, start)) != String::npos; start = pos + separator.size())
        pieces.push_back(text.substr(start, pos - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> splitCrLf(const std::string& text)
{
    return split<std::string>(text, "\r\n");
}

// A UTF-16 LE list with its mark, split at CR LF.
std::vector<std::u16string> readWideList(const std::string& name)
{
    const std::string bytes = readFile(name);
    // Refuses a file shorter than the two-byte mark, one without the FF FE mark, and one with an
    // odd byte count. The odd-count check also keeps bytes[i + 1] within the string in the loop
    // below.
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE' || bytes.size() % 2 != 0)
        throw std::runtime_error(name + " is not UTF-16 LE with its mark");
    std::u16string text;
    // Starts after the mark and builds each unit low byte first: the bytes 28 06 give U+0628. The
    // casts through uint8_t stop a byte above 7F from being sign-extended into the high bits.
    for (size_t i = 2; i < bytes.size(); i += 2)
        text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    return split<std::u16string>(text, u"\r\n");
}

std::vector<std::u16string> splitSpaces(const std::u16string& line)
{
    // Because the split is at single spaces, a double, leading or trailing space leaves an empty
    // word, which the Quran text test reports.
    return split<std::u16string>(line, u" ");
}

bool isSignWord(const std::u16string& word)
{
    // Only a one-unit word can be a sign. A longer word holding a unit at or above FirstSign is
    // still counted as a word.
    return word.size() == 1 && word[0] >= FirstSign;
}

size_t countedWords(const std::u16string& line)
{
    // For a line "w1 S w2", where S is a lone sign, the count is 2 while splitSpaces gives 3
    // pieces.
    size_t counted = 0;
    for (const auto& word : splitSpaces(line))
        counted += isSignWord(word) ? 0 : 1;
    return counted;
}

TEST(DataTextEntries, ListsHaveOneLinePerVerseOrSurah)
{
    struct Case {
        const char* name;
        bool wide;
        size_t lines;
    };
    // Five UTF-16 lists hold one line per carried verse (571). Three single-byte lists hold one
    // line per surah (114).
    for (const Case& c : {Case{"Quran.qtx", true, 571}, Case{"Uthmani.qtx", true, 571}, Case{"Translation.qtx", true, 571},
                          Case{"Tafseer.qtx", true, 571}, Case{"Transliteration.qtx", true, 571},
                          Case{"Surat.qtx", false, 114},
                          Case{"SuratTrans.qtx", false, 114}, Case{"Surat-en.qtx", false, 114}}) {
        SCOPED_TRACE(c.name);
        if (c.wide) {
            const auto lines = readWideList(c.name);
            ASSERT_EQ(lines.size(), c.lines);
            for (const auto& line : lines) {
                EXPECT_FALSE(line.empty());
                // A CR, LF or U+2028 line separator left inside a line would make a line-splitting
                // loader see an extra verse.
                EXPECT_EQ(line.find_first_of(u"\r\n\u2028"), std::u16string::npos);
            }
        } else {
            const auto lines = splitCrLf(readFile(c.name));
            ASSERT_EQ(lines.size(), c.lines);
            for (const auto& line : lines) {
                EXPECT_FALSE(line.empty());
                EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            }
        }
    }
    EXPECT_EQ(splitCrLf(readFile("SuratTrans.qtx"))[0], "Al-Faatihah");
    EXPECT_EQ(splitCrLf(readFile("Surat.qtx"))[0], "Pembukaan");
    EXPECT_EQ(splitCrLf(readFile("Surat-en.qtx"))[0], "The Opener");
    // Al-Faatihah's seven verses come first: line 7 is An-Naba' 1.
    EXPECT_EQ(readWideList("Transliteration.qtx")[7], u"AAamma yatasaaloona");
}

// The translations packed besides the default one, by code, from the list the packing reads.
std::vector<std::string> extraTranslationCodes()
{
    // Keeps only the lines starting with "Translation-" and strips that 12-character prefix and a
    // 4-character extension, so "Translation-fr.qtx" gives "fr".
    std::vector<std::string> codes;
    for (const auto& name : split<std::string>(readFile("Translations.lst"), "\n"))
        if (name.starts_with("Translation-"))
            codes.push_back(name.substr(12, name.size() - 12 - 4));
    return codes;
}

std::map<std::string, std::string> readNameValues(const std::string& entry)
{
    std::map<std::string, std::string> values;
    for (const auto& line : splitCrLf(readFile(entry))) {
        // Each CR LF line must be name=value with a non-empty value. EXPECT rather than ASSERT
        // lets every bad line be reported. A name given twice keeps its last value.
        const auto eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << line;
        EXPECT_GT(line.size(), eq + 1) << "empty value: " << line;
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

TEST(DataTextEntries, EveryTranslationHasALinePerVerseAndItsTitles)
{
    const std::vector<std::string> codes = extraTranslationCodes();
    // Every script but Chinese has a font among the program's; Bengali when fonts-noto-core is there.
    for (const char* code : {"en", "es", "fr", "ru", "sv", "tr", "ur"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    EXPECT_EQ(std::find(codes.begin(), codes.end(), "zh"), codes.end());

    // The default translation pairs with Description.qtx. Each extra code adds its own list and
    // description by the same naming pattern.
    std::vector<std::pair<std::string, std::string>> entries{{"Translation.qtx", "Description.qtx"}};
    for (const auto& code : codes)
        entries.push_back({"Translation-" + code + ".qtx", "Description-" + code + ".qtx"});
    for (const auto& [list, description] : entries) {
        SCOPED_TRACE(list);
        const auto lines = readWideList(list);
        EXPECT_EQ(lines.size(), 571u);
        // A verse with an empty translation line would show a blank translation on the page.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), u""), 0);
        auto values = readNameValues(description);
        // The translation page shows the title and the source line on one row of about 300 pixels each.
        for (const char* shown : {"Description", "Author", "Description.en", "Author.en"}) {
            ASSERT_TRUE(values.count(shown)) << shown;
            // size() counts UTF-8 bytes, so a title in a non-Latin script reaches the limit of 40
            // with fewer characters than a Latin one.
            EXPECT_LE(values[shown].size(), 40u) << shown << " does not fit its row: " << values[shown];
        }
        // The two lookups are safe to make here because the loop above asserted that Author.en
        // exists. A Source that lacks the key reads as empty and fails the find.
        EXPECT_NE(values["Source"].find(values["Author.en"]), std::string::npos) << "the provenance names the translator";
    }
    const auto indonesian = readNameValues("Description.qtx");
    EXPECT_EQ(indonesian.at("Author"), "Kementerian Agama Republik Indonesia");
    EXPECT_EQ(indonesian.at("Author.en"), "Ministry of Religious Affairs, Indonesia");
    // Direction is set only for a right-to-left translation; a left-to-right one leaves the key
    // out.
    EXPECT_EQ(readNameValues("Description-ur.qtx").at("Direction"), "RightToLeft");
    EXPECT_EQ(readNameValues("Description-en.qtx").count("Direction"), 0u);
}

TEST(DataTextEntries, QuranTextIsPrivateUseWordsSeparatedBySingleSpaces)
{
    for (const auto& line : readWideList("Quran.qtx")) {
        for (const auto& word : splitSpaces(line)) {
            ASSERT_FALSE(word.empty()) << "empty word (double, leading or trailing space)";
            for (char16_t unit : word) {
                // U+E000 to U+F8FF is the Private Use Area of the Basic Multilingual Plane, where
                // the font places every shape the page draws.
                ASSERT_TRUE(unit >= 0xE000 && unit <= 0xF8FF) << "U+" << std::hex << int(unit);
                // The player appends the verse-number marks itself.
                EXPECT_FALSE(unit >= MarkLeft && unit <= MarkLastDigit);
            }
            // A one-character word is counted by the recitation timing unless it is a
            // sign; signs never stand inside a longer word.
            if (word.size() == 1)
                EXPECT_TRUE(word[0] < MarkLeft || word[0] >= FirstSign);
            else
                for (char16_t unit : word)
                    EXPECT_FALSE(unit >= FirstSign && unit <= FirstSign + 8);
        }
    }
}

TEST(DataTextEntries, FaatihahFitsItsFixedLayout)
{
    // The first six verses of Al-Faatihah are laid out in fixed rows. Both counts must equal the
    // expected figure, so none of these verses may hold a sign.
    const auto lines = readWideList("Quran.qtx");
    const size_t expected[] = {4, 4, 2, 3, 4, 3};
    for (size_t verse = 0; verse < 6; ++verse) {
        SCOPED_TRACE("Al-Faatihah verse " + std::to_string(verse + 1));
        EXPECT_EQ(splitSpaces(lines[verse]).size(), expected[verse]);
        EXPECT_EQ(countedWords(lines[verse]), expected[verse]);
    }
}

TEST(DataTextEntries, WordCountTableMatchesTheText)
{
    const auto lines = readWideList("Quran.qtx");
    // The table has a header row, then whitespace-separated rows of index, surah, verse and word
    // count. Reading stops at the first row that does not parse as four numbers, and the final row
    // count then shows that the table ended early.
    std::istringstream table(readFile("words.tsv"));
    std::string header;
    std::getline(table, header);
    EXPECT_EQ(header, "index\tsurah\tverse\twords");
    size_t index, surah, verse, words, rows = 0;
    while (table >> index >> surah >> verse >> words) {
        // Each row's index must equal its position, so rows run from 0 without gaps or repeats.
        ASSERT_EQ(index, rows++);
        // The verse-number mark the player appends is one more counted word.
        EXPECT_EQ(words, countedWords(lines[index]) + 1) << "verse index " << index;
    }
    EXPECT_EQ(rows, 571u);
}

// Copying and screen readers map each recited word to the Unicode word at its place.
TEST(DataTextEntries, UnicodeTextHasOneArabicWordPerCountedWord)
{
    const auto quran = readWideList("Quran.qtx");
    const auto unicode = readWideList("Uthmani.qtx");
    ASSERT_EQ(unicode.size(), quran.size());
    for (size_t verse = 0; verse < quran.size(); ++verse) {
        SCOPED_TRACE("verse index " + std::to_string(verse));
        const auto words = splitSpaces(unicode[verse]);
        // The Unicode word count must equal the counted words of the private-use line, so the n-th
        // recited word maps to the n-th Unicode word.
        ASSERT_EQ(words.size(), countedWords(quran[verse]));
        for (const auto& word : words) {
            ASSERT_FALSE(word.empty());
            for (char16_t unit : word)
                ASSERT_FALSE(unit >= 0xE000 && unit <= 0xF8FF) << "a private-use character in the Unicode text";
        }
    }
    // "Bismillahir-rahmanir-rahim" begins with ba, sin, mim.
    EXPECT_EQ(unicode[0].substr(0, 1), u"\u0628");
}

// QFontDatabase and QRawFont need a QGuiApplication. One is created once per process and kept for
// the rest of the run. argc and argv are static because Qt keeps references to them for as long as
// the application lives.
class DataFont : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "data_text_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

TEST_F(DataFont, LoadsInQtAsVelmoranQuran)
{
    // addApplicationFont returns -1 when the file does not load. The font is removed again at the
    // end, so the registration does not carry over into later tests.
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(ContentDir + "/Quran.frs"));
    ASSERT_GE(id, 0);
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{"Velmoran Quran"});
    QFontDatabase::removeApplicationFont(id);
}

TEST_F(DataFont, HasAGlyphForEveryCharacterTheEngineDraws)
{
    const QRawFont font(QString::fromStdString(ContentDir + "/Quran.frs"), 27);
    ASSERT_TRUE(font.isValid());
    // The set starts with the characters the engine draws besides the text: a space, 'k', 'j' and
    // the two row-height glyphs. The verse-number marks and every unit of the Quran text are added
    // below. Collecting into a set checks each character only once.
    std::set<char16_t> used{u' ', u'k', u'j', 0xE305, 0xE3EA};
    for (char16_t mark = MarkLeft; mark <= MarkLastDigit; ++mark)
        used.insert(mark);
    for (const auto& line : readWideList("Quran.qtx"))
        used.insert(line.begin(), line.end());
    for (char16_t unit : used)
        EXPECT_TRUE(font.supportsCharacter(QChar(unit))) << "U+" << std::hex << int(unit);
    // The row-height glyphs are drawn ink, not empty boxes.
    for (char16_t unit : {char16_t(0xE305), char16_t(0xE3EA)}) {
        // A character must map to exactly one glyph, and that glyph's outline must not be empty. A
        // font can report a character as supported while drawing it as blank.
        const auto glyphs = font.glyphIndexesForString(QString(QChar(unit)));
        ASSERT_EQ(glyphs.size(), 1);
        EXPECT_FALSE(font.pathForGlyph(glyphs[0]).isEmpty());
    }
}

} // namespace
