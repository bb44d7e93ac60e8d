// Pictures of the board's states that a plain snapshot of a path cannot reach: a refused move's
// notice, a move the backend refuses in the room of a 1024-pixel window, and the work-item
// dialog of an approved and of an unapproved item (the dialog is a window of its own). Not a
// test: `istantanee_cantieri_board DIRECTORY` writes the PNG files there for a person to look
// at.
#include "../trasporto_spia.h"
#include "modules/cantieri/ui/cantiere/board_kanban.h"
#include "modules/cantieri/ui/cantiere/cantiere_page.h"
#include "modules/cantieri/ui/cantiere/testata_cantiere.h"
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/stile.h"
#include "support/banco_schermate.h"
#include "support/istantanea.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

namespace {

void fotografaDialogo(BoardKanban& board, const QString& id, const QString& file)
{
    board.apriDettaglio(id);
    ModaleLavorazione* modale = board.modale();
    const bool pronto = QTest::qWaitFor([modale] {
        const auto selects = modale->findChildren<ui::Select*>();
        for (const auto* s : selects) {
            if (s->etichetta() == u"Affidata a subappaltatore" && s->campo()->count() > 1)
                return true;
        }
        return false;
    });
    if (!pronto)
        qFatal("il personale non è arrivato");
    test::salvaIstantanea(*modale, file);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    const QDir cartella(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    test::BancoSchermate banco;
    banco.accedi(Ruolo::Titolare);
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(1200, 900);
    auto* pagina = new CantierePage(u"can-1"_s);
    area.setWidget(pagina);
    area.show();
    if (!QTest::qWaitFor([pagina] { return pagina->board() && pagina->testata()->isVisible(); }))
        qFatal("il cantiere non è arrivato");

    pagina->board()->sposta(u"lav-7"_s, StatoLavorazione::VerificaDl);
    test::salvaIstantanea(area, cartella.filePath(u"avviso-spostamento.png"_s));

    {
        // The backend refuses the move: 1024 less the sidebar and the page's margins.
        auto spia = std::make_shared<test::TrasportoSpia>(banco.trasporto());
        spia->rifiuta << u"SpostaLavorazione"_s;
        spia->messaggioRifiuto = u"Check constraint violation. orvek:lavorazione_chiusa: La "
                                 u"lavorazione è già stata chiusa in un’altra finestra."_s;
        impostaTrasporto(spia);
        QScrollArea stretta;
        stretta.setWidgetResizable(true);
        stretta.resize(1024 - 240 - 2 * 32, 1300);
        auto* seconda = new CantierePage(u"can-1"_s);
        stretta.setWidget(seconda);
        stretta.show();
        if (!QTest::qWaitFor(
                [seconda] { return seconda->board() && seconda->testata()->isVisible(); }))
            qFatal("il cantiere non è arrivato");
        seconda->board()->sposta(u"lav-5"_s, StatoLavorazione::VerificaDl);
        if (!QTest::qWaitFor([seconda] { return seconda->board()->avviso().has_value(); }))
            qFatal("il rifiuto non è arrivato");
        test::salvaIstantanea(stretta, cartella.filePath(u"board-1024-rifiuto.png"_s));
    }

    BoardKanban& board = *pagina->board();
    fotografaDialogo(board, u"lav-1"_s, cartella.filePath(u"lavorazione-approvata.png"_s));
    board.modale()->chiudi();
    fotografaDialogo(board, u"lav-5"_s, cartella.filePath(u"lavorazione-in-corso.png"_s));
    QTest::mouseClick(board.modale()->findChild<ui::Button*>(u"eliminaLavorazione"_s),
                      Qt::LeftButton);
    test::salvaIstantanea(*board.modale(), cartella.filePath(u"lavorazione-elimina.png"_s));
    return 0;
}
