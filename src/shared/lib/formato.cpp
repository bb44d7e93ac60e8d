#include "shared/lib/formato.h"

#include "shared/lib/orologio.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <array>
#include <charconv>
#include <cmath>

namespace orvek {

namespace {

const QString TRATTINO = QStringLiteral("\u2014");

// The number rounded half away from zero at `decimali` places, taken from its shortest
// decimal form (so 1.005 rounds to 1.01 although the double is slightly below it), then
// written with "." between thousands and "," before at least `minimi` and at most `decimali`
// decimals.
QString formattaDecimale(double valore, int minimi, int decimali)
{
    std::array<char, 1200> buffer{};
    const auto fine = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(valore),
                                    std::chars_format::fixed)
                          .ptr;
    const std::string testo(buffer.data(), fine);
    const auto punto = testo.find('.');
    std::string intera = testo.substr(0, punto);
    std::string frazione = punto == std::string::npos ? std::string() : testo.substr(punto + 1);

    if (static_cast<int>(frazione.size()) > decimali) {
        const bool suPerSopra = frazione[static_cast<std::size_t>(decimali)] >= '5';
        frazione.resize(static_cast<std::size_t>(decimali));
        if (suPerSopra) {
            // Add one unit in the last kept place, carrying through the fraction into the
            // integer part.
            std::string cifre = intera + frazione;
            int i = static_cast<int>(cifre.size()) - 1;
            while (i >= 0 && cifre[static_cast<std::size_t>(i)] == '9') {
                cifre[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i < 0)
                cifre.insert(cifre.begin(), '1');
            else
                ++cifre[static_cast<std::size_t>(i)];
            intera = cifre.substr(0, cifre.size() - frazione.size());
            frazione = cifre.substr(cifre.size() - frazione.size());
        }
    }
    while (static_cast<int>(frazione.size()) > minimi && !frazione.empty() &&
           frazione.back() == '0')
        frazione.pop_back();
    while (static_cast<int>(frazione.size()) < minimi)
        frazione.push_back('0');

    QString risultato;
    const bool zero = intera.find_first_not_of('0') == std::string::npos &&
                      frazione.find_first_not_of('0') == std::string::npos;
    // A value that rounds to zero is shown without a sign: "-0,00 €" would only puzzle.
    if (std::signbit(valore) && !zero)
        risultato += QLatin1Char('-');
    const int lunghezza = static_cast<int>(intera.size());
    for (int i = 0; i < lunghezza; ++i) {
        if (i > 0 && (lunghezza - i) % 3 == 0)
            risultato += QLatin1Char('.');
        risultato += QLatin1Char(intera[static_cast<std::size_t>(i)]);
    }
    if (!frazione.empty()) {
        risultato += QLatin1Char(',');
        risultato += QString::fromLatin1(frazione.data(), static_cast<qsizetype>(frazione.size()));
    }
    return risultato;
}

bool finito(std::optional<double> valore)
{
    return valore && std::isfinite(*valore);
}

QDateTime mezzanotteLocale(QDate giorno)
{
    QDateTime mezzanotte(giorno, QTime(0, 0));
    // Where the clocks jump forward at midnight the day begins an hour later.
    if (!mezzanotte.isValid())
        mezzanotte = QDateTime(giorno, QTime(1, 0));
    return mezzanotte;
}

const std::array<const char*, 12> MESI{"gennaio",   "febbraio", "marzo",    "aprile",
                                       "maggio",    "giugno",   "luglio",   "agosto",
                                       "settembre", "ottobre",  "novembre", "dicembre"};

} // namespace

QString euro(std::optional<double> valore)
{
    return formattaDecimale(finito(valore) ? *valore : 0.0, 2, 2) + QStringLiteral("\u00a0€");
}

QString numero(std::optional<double> valore)
{
    return formattaDecimale(finito(valore) ? *valore : 0.0, 0, 3);
}

QString percentuale(std::optional<double> valore)
{
    if (!finito(valore))
        return TRATTINO;
    return formattaDecimale(*valore, 0, 2) + QLatin1Char('%');
}

namespace {

// The number written by the ASCII digits of `testo`, or -1 if any is not one.
int cifre(QStringView testo)
{
    int numero = 0;
    for (const QChar c : testo) {
        if (c < u'0' || c > u'9')
            return -1;
        numero = numero * 10 + (c.unicode() - u'0');
    }
    return numero;
}

} // namespace

std::optional<QDate> leggiDataIso(QStringView testo)
{
    // "yyyy-mm-dd" and whatever follows, read by hand: lists read thousands of dates at a time.
    if (testo.size() < 10 || testo[4] != u'-' || testo[7] != u'-')
        return std::nullopt;
    int anno = cifre(testo.mid(0, 4));
    const int mese = cifre(testo.mid(5, 2));
    const int giorno = cifre(testo.mid(8, 2));
    if (anno < 0 || mese < 0 || giorno < 0)
        return std::nullopt;
    // Month 0 is December of the year before, month 13 January of the next; the day then
    // counts from the first of that month, so day 0 is the last day of the month before.
    const int mesiDaGennaio = mese - 1;
    const int anniInPiu = mesiDaGennaio >= 0 ? mesiDaGennaio / 12 : -((11 - mesiDaGennaio) / 12);
    anno += anniInPiu;
    const int meseNormale = mesiDaGennaio - anniInPiu * 12 + 1;
    const QDate primo(anno, meseNormale, 1);
    if (!primo.isValid())
        return std::nullopt;
    return primo.addDays(giorno - 1);
}

namespace {

thread_local QHash<qint64, qint64>* t_mezzanotti = nullptr;

qint64 msMezzanotte(QDate giorno)
{
    if (!t_mezzanotti)
        return mezzanotteLocale(giorno).toMSecsSinceEpoch();
    const auto trovato = t_mezzanotti->constFind(giorno.toJulianDay());
    if (trovato != t_mezzanotti->cend())
        return *trovato;
    const qint64 ms = mezzanotteLocale(giorno).toMSecsSinceEpoch();
    t_mezzanotti->insert(giorno.toJulianDay(), ms);
    return ms;
}

} // namespace

MemoriaMezzanotti::MemoriaMezzanotti() : m_prima(t_mezzanotti == nullptr)
{
    if (m_prima)
        t_mezzanotti = new QHash<qint64, qint64>;
}

MemoriaMezzanotti::~MemoriaMezzanotti()
{
    if (m_prima) {
        delete t_mezzanotti;
        t_mezzanotti = nullptr;
    }
}

int giorniFra(QDate da, QDate a)
{
    const qint64 ms = msMezzanotte(a) - msMezzanotte(da);
    const double giorni = static_cast<double>(ms) / 86'400'000.0;
    return static_cast<int>(std::lround(giorni));
}

QString isoDa(QDate giorno)
{
    return giorno.toString(QStringLiteral("yyyy-MM-dd"));
}

QString dataOra(QStringView momento)
{
    QDateTime letto = QDateTime::fromString(momento.toString(), Qt::ISODateWithMs);
    if (!letto.isValid()) {
        // Qt reads at most three decimals of a second; PostgreSQL writes up to six.
        static const QRegularExpression FRAZIONE(QStringLiteral("(\\.\\d{3})\\d+"));
        letto = QDateTime::fromString(momento.toString().replace(FRAZIONE, QStringLiteral("\\1")),
                                      Qt::ISODateWithMs);
    }
    if (!letto.isValid())
        return {};
    const QDateTime locale = letto.toLocalTime();
    return QStringLiteral("%1 alle %2")
        .arg(locale.date().toString(QStringLiteral("dd/MM/yyyy")),
             locale.time().toString(QStringLiteral("HH:mm")));
}

QString ultimaModifica(const std::optional<QString>& autore, const std::optional<QString>& quando)
{
    if (!autore || autore->trimmed().isEmpty() || !quando)
        return {};
    const QString momento = dataOra(*quando);
    if (momento.isEmpty())
        return {};
    return QStringLiteral("Ultima modifica: %1, %2").arg(autore->trimmed(), momento);
}

QString data(const std::optional<QString>& testo)
{
    const auto giorno = testo ? leggiDataIso(*testo) : std::nullopt;
    if (!giorno)
        return TRATTINO;
    int a = 0;
    int m = 0;
    int g = 0;
    giorno->getDate(&a, &m, &g);
    if (a < 1 || a > 9999)
        return giorno->toString(QStringLiteral("dd/MM/yyyy"));
    // By hand, as it is read: a list formats thousands of dates at each answer.
    const auto cifra = [](int n) { return QChar(u'0' + n % 10); };
    const std::array<QChar, 10> testoData{
        cifra(g / 10), cifra(g),        QChar(u'/'),    cifra(m / 10), cifra(m),
        QChar(u'/'),   cifra(a / 1000), cifra(a / 100), cifra(a / 10), cifra(a)};
    return QString(testoData.data(), static_cast<qsizetype>(testoData.size()));
}

QString dataEstesa(const std::optional<QString>& testo)
{
    const auto giorno = testo ? leggiDataIso(*testo) : std::nullopt;
    if (!giorno)
        return TRATTINO;
    return QStringLiteral("%1 %2 %3")
        .arg(giorno->day())
        .arg(QLatin1String(MESI[static_cast<std::size_t>(giorno->month() - 1)]))
        .arg(giorno->year());
}

QString oggiIso()
{
    return isoDa(orologio::adesso().date());
}

int giorniDaOggi(QStringView testo)
{
    const auto giorno = leggiDataIso(testo);
    if (!giorno)
        return 0;
    return giorniFra(orologio::adesso().date(), *giorno);
}

QString scadenzaRelativa(QStringView testo)
{
    const int giorni = giorniDaOggi(testo);
    if (giorni == 0)
        return QStringLiteral("oggi");
    if (giorni == 1)
        return QStringLiteral("domani");
    if (giorni == -1)
        return QStringLiteral("ieri");
    if (giorni > 1)
        return QStringLiteral("fra %1 giorni").arg(giorni);
    return QStringLiteral("scaduto da %1 giorni").arg(-giorni);
}

} // namespace orvek
