#include "app/riga_comando.h"

#include "shared/brand/brand.h"
#include "shared/lib/identita.h"
#include "shell/identita.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>

namespace orvek::app {

namespace {

// One option as the help shows it. `segnaposto` names its values; an option with one takes the
// next argument as its value, as the snapshot and export tools read it.
struct VoceOpzione {
    QStringList nomi;
    QString segnaposto;
    QString descrizione;
};

const QList<VoceOpzione>& opzioniGenerali()
{
    static const QList<VoceOpzione> voci{
        {{QStringLiteral("h"), QStringLiteral("help")},
         {},
         QStringLiteral("Mostra le opzioni ed esce.")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         {},
         QStringLiteral("Mostra la versione ed esce.")},
    };
    return voci;
}

const QList<VoceOpzione>& opzioniSviluppo()
{
    static const QList<VoceOpzione> voci{
        {{QStringLiteral("istantanea")},
         QStringLiteral("FILE.png"),
         QStringLiteral("Disegna una schermata nel file PNG ed esce.")},
        {{QStringLiteral("ruolo")},
         QStringLiteral("RUOLO"),
         QStringLiteral("Con --istantanea: titolare (predefinito), impiegato, capocantiere o "
                        "nessuno, per la pagina di accesso.")},
        {{QStringLiteral("percorso")},
         QStringLiteral("PERCORSO"),
         QStringLiteral("Con --istantanea: la pagina da aprire, per esempio /preventivi "
                        "(predefinito /).")},
        {{QStringLiteral("dimensione")},
         QStringLiteral("LxA"),
         QStringLiteral("Con --istantanea: la dimensione della finestra (predefinita 1440x900, "
                        "almeno 1100x700).")},
        {{QStringLiteral("dialogo")},
         QStringLiteral("DIALOGO"),
         QStringLiteral("Con --istantanea: apre sopra la pagina il dialogo di un nuovo cantiere "
                        "(cantiere) o di uno esistente (cantiere:ID).")},
        {{QStringLiteral("esporta-pdf")},
         QStringLiteral("preventivo|contratto ID FILE.pdf"),
         QStringLiteral("Scrive il PDF di un preventivo o di un contratto ed esce.")},
    };
    return voci;
}

constexpr qsizetype LARGHEZZA = 80;

QString nomiDi(const VoceOpzione& voce)
{
    QStringList nomi;
    for (const QString& nome : voce.nomi)
        nomi << (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
    QString testo = nomi.join(QStringLiteral(", "));
    if (!voce.segnaposto.isEmpty())
        testo += u' ' + voce.segnaposto;
    return testo;
}

// The description in a column of its own, wrapped at word boundaries; names too long for the
// column stand on a line of their own.
void scriviVoci(QString& testo, const QList<VoceOpzione>& voci, qsizetype colonna)
{
    for (const VoceOpzione& voce : voci) {
        QString riga = QStringLiteral("  ") + nomiDi(voce);
        if (riga.size() + 2 > colonna) {
            testo += riga + u'\n';
            riga.clear();
        }
        for (const QString& parola : voce.descrizione.split(u' ', Qt::SkipEmptyParts)) {
            if (riga.size() > colonna && riga.size() + 1 + parola.size() > LARGHEZZA) {
                testo += riga + u'\n';
                riga.clear();
            }
            if (riga.size() < colonna)
                riga = riga.leftJustified(colonna) + parola;
            else
                riga += u' ' + parola;
        }
        testo += riga + u'\n';
    }
}

QString testoAiuto(bool sviluppo)
{
    constexpr qsizetype COLONNA = 26;
    QString testo = QStringLiteral("Uso: orvek [opzioni]\n%1 — %2.\n\nOpzioni:\n")
                        .arg(QString(NOME_PRODOTTO), QString(shell::DESCRIZIONE));
    scriviVoci(testo, opzioniGenerali(), COLONNA);
    if (sviluppo) {
        testo += QStringLiteral("\nStrumenti della build di sviluppo, sul backend dimostrativo e "
                                "senza finestra:\n");
        scriviVoci(testo, opzioniSviluppo(), COLONNA);
    }
    testo += QStringLiteral("\nAccetta anche le opzioni comuni dei programmi Qt, come -platform "
                            "e -style.\n");
    return testo;
}

QString testoVersione(bool sviluppo)
{
    QString testo =
        QStringLiteral("%1 %2\n%3\n")
            .arg(QString(NOME_PRODOTTO), QString(VERSIONE), QString(shell::DESCRIZIONE));
    if (sviluppo)
        testo += QStringLiteral("Build di sviluppo, con il backend dimostrativo.\n");
    return testo;
}

} // namespace

std::optional<QString> rispostaRigaComando(const QStringList& argomenti, bool sviluppo)
{
    QCommandLineParser lettore;
    // "-reverse" is Qt's long option, not -r -e -v...: single-dash words are whole names.
    lettore.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Every option is known in every build, so that a value is never taken for an option.
    for (const auto* voci : {&opzioniGenerali(), &opzioniSviluppo()}) {
        for (const VoceOpzione& voce : *voci) {
            lettore.addOption(QCommandLineOption(
                voce.nomi, voce.descrizione,
                voce.segnaposto.isEmpty() ? QString() : QStringLiteral("valore")));
        }
    }
    // Unknown options make the parse "fail" but are read past: they belong to the toolkit.
    lettore.parse(argomenti);
    if (lettore.isSet(QStringLiteral("help")))
        return testoAiuto(sviluppo);
    if (lettore.isSet(QStringLiteral("version")))
        return testoVersione(sviluppo);
    return std::nullopt;
}

} // namespace orvek::app
