// Writes pictures of the personnel page (both tabs) and of its dialogs over the demonstration
// dataset, for a person to look at: istantanee_anagrafica <folder>
// [titolare|impiegato|capocantiere].
#include "modules/anagrafica/ui/dialoghi/modale_dipendente.h"
#include "modules/anagrafica/ui/dialoghi/modale_documento.h"
#include "modules/anagrafica/ui/dialoghi/modale_subappaltatore.h"
#include "modules/anagrafica/ui/dialoghi/zona_anteprima.h"
#include "modules/anagrafica/ui/personale/anagrafica_page.h"
#include "modules/anagrafica/ui/personale/scheda_anagrafica.h"
#include "shared/ui/button.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/schede.h"
#include "shared/ui/stile.h"
#include "shell/dialoghi.h"
#include "support/banco_schermate.h"
#include "support/istantanea.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace orvek;
using namespace orvek::anagrafica;
using namespace Qt::StringLiterals;

namespace {

// Keeps the event loop running until the condition holds, for at most ten seconds, and returns
// false if it never did.
bool attendi(const std::function<bool()>& condizione)
{
    return QTest::qWaitFor(condizione, 10'000);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    // The folder is mandatory: qFatal ends the program here, before any window is built.
    if (argc < 2)
        qFatal("uso: istantanee_anagrafica CARTELLA [ruolo]");
    const QDir uscita(QString::fromLocal8Bit(argv[1]));
    // The text is used as typed, both as prefix of the file names and in the comparison with
    // "titolare" further down.
    const QString ruolo = argc > 2 ? QString::fromLocal8Bit(argv[2]) : u"titolare"_s;

    test::BancoSchermate banco(std::chrono::milliseconds(0));
    banco.accedi(daTestoOPredefinito<Ruolo>(ruolo));
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(1180, 836);
    auto* pagina = new AnagraficaPage;
    area.setWidget(pagina);
    area.show();
    // The cards arrive with the answer, after the page is shown. Without this wait the first
    // picture could show a page with no cards, and first() below would run on an empty list.
    if (!attendi([&] { return !pagina->schedeDi(AnagraficaPage::Dipendenti).isEmpty(); }))
        qFatal("pagina vuota");
    test::salvaIstantanea(area, uscita.filePath(ruolo + u"_dipendenti.png"_s));
    pagina->schede()->impostaCorrente(AnagraficaPage::Subappaltatori);
    test::salvaIstantanea(area, uscita.filePath(ruolo + u"_subappaltatori.png"_s));
    // The other roles stop after the two pictures of the lists; the dialogs are pictured for the
    // titolare alone.
    if (ruolo != u"titolare")
        return 0;

    // The button opens the dialog of the current tab, here still the subcontractors' one, so the
    // order of the tab changes matters.
    pagina->pulsanteNuovo()->click();
    test::salvaIstantanea(*pagina->dialogoSubappaltatore(),
                          uscita.filePath(u"subappaltatore_nuovo.png"_s));
    pagina->dialogoSubappaltatore()->chiudi();
    // Control 0 of a card is its edit button, which opens the same dialog filled with that
    // subcontractor.
    pagina->schedeDi(AnagraficaPage::Subappaltatori).first()->premi(0);
    test::salvaIstantanea(*pagina->dialogoSubappaltatore(),
                          uscita.filePath(u"subappaltatore_modifica.png"_s));
    pagina->dialogoSubappaltatore()->chiudi();
    pagina->schede()->impostaCorrente(AnagraficaPage::Dipendenti);
    pagina->pulsanteNuovo()->click();
    test::salvaIstantanea(*pagina->dialogoDipendente(), uscita.filePath(u"dipendente_nuovo.png"_s));
    pagina->dialogoDipendente()->chiudi();
    // This card is used down to the end of the program. The dialogs are closed without saving, so
    // nothing here asks for the list to change.
    auto* prima = pagina->schedeDi(AnagraficaPage::Dipendenti).first();
    prima->premi(0);
    test::salvaIstantanea(*pagina->dialogoDipendente(),
                          uscita.filePath(u"dipendente_modifica.png"_s));
    pagina->dialogoDipendente()->chiudi();

    auto* documento = pagina->dialogoDocumento();
    // The last control of a card adds a document, however many document rows come before it.
    prima->premi(static_cast<int>(prima->controlli().size()) - 1);
    test::salvaIstantanea(*documento, uscita.filePath(u"documento_nuovo.png"_s));
    documento->chiudi();

    // The folder and its files are deleted when main returns, so they outlive the dialog's use of
    // them.
    QTemporaryDir cartella;
    const QString png = cartella.filePath(u"tesserino.png"_s);
    const QString pdf = cartella.filePath(u"durc.pdf"_s);
    {
        // The block closes the painter and then the writer, in reverse order of declaration, so
        // the PDF is complete on disk before the dialog loads it.
        QPdfWriter scrittore(pdf);
        QPainter p(&scrittore);
        QFont f = p.font();
        f.setPointSize(28);
        p.setFont(f);
        p.drawText(QRect(0, 0, scrittore.width(), 1600), Qt::AlignCenter,
                   u"Documento Unico di\nRegolarità Contributiva"_s);
        p.fillRect(QRect(0, 2000, scrittore.width(), 200), Qt::darkBlue);
    }
    {
        QImage foto(900, 600, QImage::Format_RGB32);
        foto.fill(QColor(0x35, 0x48, 0x6d));
        QPainter p(&foto);
        p.fillRect(40, 40, 260, 320, QColor(0xfc, 0xa3, 0x11));
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(48);
        p.setFont(f);
        p.drawText(340, 120, u"TESSERINO"_s);
        p.drawText(340, 200, u"Bonetti Luca"_s);
        // Painting has to end before the image is saved, and the painter must not outlive its
        // device.
        p.end();
        foto.save(png);
    }

    // Control 1 is the first document row, provided that this person has at least one document.
    prima->premi(1);
    documento->caricaFile(png);
    // The preview is not ready as soon as caricaFile returns, so the picture waits for a drawing.
    attendi([&] { return documento->zona()->haDisegno(); });
    test::salvaIstantanea(*documento, uscita.filePath(u"documento_immagine.png"_s));
    documento->caricaFile(pdf);
    // haDisegno alone could still be true because of the PNG loaded before; checking the mode too
    // ensures that the drawing is the PDF's.
    attendi([&] {
        return documento->zona()->modo() == ZonaAnteprima::Modo::Pdf &&
               documento->zona()->haDisegno();
    });
    test::salvaIstantanea(*documento, uscita.filePath(u"documento_pdf.png"_s));
    // The first press only brings up the request for confirmation. The dialog is then closed
    // without confirming.
    documento->pulsanteElimina()->click();
    test::salvaIstantanea(*documento, uscita.filePath(u"documento_conferma_eliminazione.png"_s));
    documento->chiudi();
    return 0;
}
