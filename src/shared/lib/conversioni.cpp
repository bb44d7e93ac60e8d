#include "shared/lib/conversioni.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace orvek {

namespace {

// ASCII digits only; a fraction may stand on either side of the point ("5," and ",5").
const QRegularExpression& numeroDecimale()
{
    static const QRegularExpression modello(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?")));
    return modello;
}

// The shortest round-trip digits written as a person would: plain positional notation between
// 1e-7 and 1e21, scientific outside (1e+21, 1.5e-7), the way JSON and the web print numbers.
QString scriviDecimale(double valore)
{
    // d.ddde±x with as few digits as read back to the same double.
    const QString scientifico =
        QString::number(std::fabs(valore), 'e', QLocale::FloatingPointShortest);
    const auto e = scientifico.indexOf(QLatin1Char('e'));
    QString cifre = scientifico.left(e);
    cifre.remove(QLatin1Char('.'));
    // The position of the decimal point counted from the first digit.
    const int punto = scientifico.mid(e + 1).toInt() + 1;
    const int quante = static_cast<int>(cifre.size());

    // -0 is not below zero, so it prints as 0.
    QString risultato = valore < 0 ? QStringLiteral("-") : QString();
    if (quante <= punto && punto <= 21) {
        risultato += cifre + QString(punto - quante, QLatin1Char('0'));
    } else if (0 < punto && punto <= 21) {
        risultato += cifre.left(punto) + QLatin1Char('.') + cifre.mid(punto);
    } else if (-6 < punto && punto <= 0) {
        risultato += QStringLiteral("0.") + QString(-punto, QLatin1Char('0')) + cifre;
    } else {
        const int esponente = punto - 1;
        risultato += cifre.left(1);
        if (quante > 1)
            risultato += QLatin1Char('.') + cifre.mid(1);
        risultato += esponente < 0 ? QStringLiteral("e-") : QStringLiteral("e+");
        risultato += QString::number(std::abs(esponente));
    }
    return risultato;
}

} // namespace

std::optional<double> decimale(const QString& testo)
{
    QString normale = testo;
    const auto virgola = normale.indexOf(QLatin1Char(','));
    if (virgola >= 0)
        normale[virgola] = QLatin1Char('.');
    normale = normale.trimmed();
    if (!numeroDecimale().match(normale).hasMatch())
        return std::nullopt;

    // The pattern has vouched for the form; a value beyond the range of a double is no amount.
    bool ok = false;
    const double valore = normale.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return valore;
}

double numerico(const QString& testo)
{
    return decimale(testo).value_or(0);
}

QString testo(double valore)
{
    if (std::isnan(valore))
        return QStringLiteral("NaN");
    if (std::isinf(valore))
        return valore < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    QString risultato = scriviDecimale(valore);
    const auto punto = risultato.indexOf(QLatin1Char('.'));
    if (punto >= 0)
        risultato[punto] = QLatin1Char(',');
    return risultato;
}

std::optional<QString> vuoto(const QString& testo)
{
    QString ripulito = testo.trimmed();
    if (ripulito.isEmpty())
        return std::nullopt;
    return ripulito;
}

} // namespace orvek
