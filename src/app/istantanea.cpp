/*
 * Parses the two command lines that make the program write a file, a window snapshot or a PDF, and
 * tells whether reads are still running under a widget. Both parsers answer in three ways: nothing
 * when their flag is absent, the filled options, or an Italian text with the reason for refusal.
 * They stop at the first error, so the caller gets one reason at a time.
 */
#include "app/istantanea.h"

#include "shared/nhost/query_client.h"

#include <QRegularExpression>
#include <QWidget>

namespace orvek::app {

std::optional<std::variant<OpzioniIstantanea, QString>>
leggiOpzioniIstantanea(const QStringList& argomenti)
{
    if (!argomenti.contains(QStringLiteral("--istantanea")))
        return std::nullopt;
    OpzioniIstantanea opzioni;
    // The flag may stand anywhere, but from index 1 on (index 0 is the program) the list is read
    // strictly as name and value pairs. A name left last is refused for its missing value before
    // it is even recognised.
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        const QString& nome = argomenti[i];
        if (i + 1 >= argomenti.size())
            return QStringLiteral("manca il valore di %1").arg(nome);
        const QString& valore = argomenti[++i];
        if (nome == QStringLiteral("--istantanea")) {
            if (!valore.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
                return QStringLiteral("il file dell'istantanea deve terminare in .png: %1")
                    .arg(valore);
            opzioni.file = valore;
        } else if (nome == QStringLiteral("--ruolo")) {
            // "nessuno" is accepted without a role, and the empty optional then replaces the
            // default Titolare.
            const auto ruolo = daTesto<Ruolo>(valore);
            if (!ruolo && valore != QStringLiteral("nessuno"))
                return QStringLiteral(
                           "ruolo sconosciuto: %1 (titolare, impiegato, capocantiere o nessuno)")
                    .arg(valore);
            opzioni.ruolo = ruolo;
        } else if (nome == QStringLiteral("--percorso")) {
            if (!valore.startsWith(u'/'))
                return QStringLiteral("il percorso deve iniziare con \"/\": %1").arg(valore);
            opzioni.percorso = valore;
        } else if (nome == QStringLiteral("--dimensione")) {
            // Three to five digits a side keep toInt far from overflow: "1440x900" gives 1440 and
            // 900, "99x900" does not match. "1099x900" matches, but fails the minimum width below.
            static const QRegularExpression forma(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$"));
            const auto trovato = forma.match(valore);
            if (!trovato.hasMatch())
                return QStringLiteral("dimensione non valida: %1 (es. 1440x900)").arg(valore);
            const QSize dimensione(trovato.captured(1).toInt(), trovato.captured(2).toInt());
            if (dimensione.width() < 1100 || dimensione.height() < 700)
                return QStringLiteral("la finestra non può essere più piccola di 1100x700: %1")
                    .arg(valore);
            opzioni.dimensione = dimensione;
        } else if (nome == QStringLiteral("--dialogo")) {
            // "cantiere:" is 9 characters long, so the size test demands at least one character of
            // ID after the colon.
            if (valore != QStringLiteral("cantiere") && valore != QStringLiteral("collegamento") &&
                valore != QStringLiteral("impresa") &&
                !(valore.startsWith(QStringLiteral("cantiere:")) && valore.size() > 9))
                return QStringLiteral("dialogo sconosciuto: %1 (cantiere, cantiere:ID, "
                                      "collegamento o impresa)")
                    .arg(valore);
            opzioni.dialogo = valore;
        } else {
            return QStringLiteral("opzione sconosciuta: %1").arg(nome);
        }
    }
    return opzioni;
}

std::optional<std::variant<OpzioniEsportazione, QString>>
leggiOpzioniEsportazione(const QStringList& argomenti)
{
    const qsizetype posizione = argomenti.indexOf(QStringLiteral("--esporta-pdf"));
    if (posizione < 0)
        return std::nullopt;
    const QString uso = QStringLiteral("uso: orvek --esporta-pdf preventivo|contratto ID FILE.pdf");
    // Passing means exactly five arguments: flag at index 1, type at 2, ID at 3, file at 4. The
    // indexing below relies on it.
    if (argomenti.size() != posizione + 4 || posizione != 1)
        return uso;
    OpzioniEsportazione opzioni;
    const QString& tipo = argomenti[posizione + 1];
    if (tipo == QStringLiteral("preventivo"))
        opzioni.documento = OpzioniEsportazione::Documento::Preventivo;
    else if (tipo == QStringLiteral("contratto"))
        opzioni.documento = OpzioniEsportazione::Documento::Contratto;
    else
        return QStringLiteral("documento sconosciuto: %1 (preventivo o contratto)").arg(tipo);
    opzioni.id = argomenti[posizione + 2];
    opzioni.file = argomenti[posizione + 3];
    // The trimming serves this test alone: a blank ID is refused, any other is kept as typed.
    if (opzioni.id.trimmed().isEmpty())
        return uso;
    if (!opzioni.file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return QStringLiteral("il file deve terminare in .pdf: %1").arg(opzioni.file);
    return opzioni;
}

bool letturaInCorso(const QWidget& radice)
{
    // The search covers all QObject descendants of `radice`, at any depth. A disabled read is
    // skipped whatever its loading state.
    for (const Sottoscrizione* lettura : radice.findChildren<Sottoscrizione*>())
        if (lettura->abilitata() && (lettura->inCaricamento() || lettura->inAggiornamento()))
            return true;
    return false;
}

} // namespace orvek::app
