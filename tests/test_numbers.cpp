// The one number reader: the project file's items, a typed font size in the user's locale, the
// zoom's leading number. Each form keeps what its text needs and refuses what it must not read.
#include "core/model/number_text.h"

#include <QLocale>
#include <QTest>

#include <optional>

using namespace veltrano;

class NumbersTest : public QObject {
    Q_OBJECT
private slots:
    // Puts the default locale back to C after every test function, so the locale that typedSizes
    // sets does not carry over into the rows or tests that run after it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void itemNumbers_data();
    void itemNumbers();
    void typedSizes_data();
    void typedSizes();
    void leadingNumbers_data();
    void leadingNumbers();
};

using Number = std::optional<double>;
// Registering std::optional<double> lets it serve as a QTest data column; an empty Number in a row
// means the reader must refuse the text.
Q_DECLARE_METATYPE(Number)

void NumbersTest::itemNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Number>("value");
    QTest::newRow("whole") << "42" << Number(42);
    QTest::newRow("blanks and line feed") << " \t-3.25 \n" << Number(-3.25);
    QTest::newRow("plus and exponent") << "+1.5E3" << Number(1500);
    QTest::newRow("point first") << ".5" << Number(0.5);
    QTest::newRow("point last") << "7." << Number(7);
    // Item numbers take only the point as decimal separator, so a comma makes the whole text
    // unreadable rather than stopping the read at 12.
    QTest::newRow("comma is no point") << "12,5" << Number();
    QTest::newRow("exponent without digits") << "1e" << Number();
    QTest::newRow("trailing text") << "12px" << Number();
    QTest::newRow("point alone") << "." << Number();
    // 1e400 is beyond the range of a double, and the reader refuses it rather than returning
    // infinity.
    QTest::newRow("out of range") << "1e400" << Number();
    QTest::newRow("empty") << "" << Number();
}

void NumbersTest::itemNumbers()
{
    QFETCH(QString, text);
    QFETCH(Number, value);
    QCOMPARE(parseItemNumber(text), value);
}

void NumbersTest::typedSizes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Number>("value");
    QTest::newRow("ru comma") << "ru_RU" << "12,5" << Number(12.5);
    QTest::newRow("ru point refused") << "ru_RU" << "12.5" << Number();
    QTest::newRow("en point") << "en_US" << " 12.5 " << Number(12.5);
    QTest::newRow("en comma refused") << "en_US" << "12,5" << Number();
    QTest::newRow("letters") << "ru_RU" << "abc" << Number();
    QTest::newRow("whole") << "de_DE" << "38" << Number(38);
}

void NumbersTest::typedSizes()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(Number, value);
    // readTypedNumber and the default-constructed QLocale below both follow the default locale set
    // here, so each row sees its own separator rules.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(readTypedNumber(text), value);
    // The same as the locale's own reading for what a size box holds.
    bool ok = false;
    const double qt = QLocale().toDouble(text.trimmed(), &ok);
    QCOMPARE(ok ? Number(qt) : Number(), value);
}

void NumbersTest::leadingNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("zoom text") << "150 %" << 150.0;
    QTest::newRow("blanks and sign") << "  -2.5x" << -2.5;
    // The leading reader does not read exponents, so "1e5" stops at the e and yields 1.
    QTest::newRow("no exponent") << "1e5" << 1.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    // Text with no leading number yields 0.0 rather than a failure, and so does a lone sign or
    // empty text.
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void NumbersTest::leadingNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(leadingNumber(text), value);
}

// No widgets are made here, so a GUI-less test main is enough.
QTEST_GUILESS_MAIN(NumbersTest)
#include "test_numbers.moc"
