/*
 * Shows whether a site's people and documents allow access to it, and lets the user edit the
 * safety documents and the team. SquadraConformita listens to two queries, the site and the
 * personnel, and a change in either runs aggiorna(), which builds the cards the first time,
 * computes m_conformita and then refreshes the banner, the badges, the team and the people from
 * it. m_conformita must be set before those steps, since they read it without checking. The
 * buttons start coroutines that write and then touch just their own controls and errors; the lists
 * are redrawn when a query reports a change.
 */
#include "modules/cantieri/ui/squadra/squadra_conformita.h"

#include "modules/anagrafica/data/letture.h"
#include "modules/cantieri/casi/conformita_cantiere.h"
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/data/scritture.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/button_icona.h"
#include "shared/ui/campo.h"
#include "shared/ui/card.h"
#include "shared/ui/flow_layout.h"
#include "shared/ui/input_data.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

namespace orvek::cantieri {

namespace {

// The team and compliance panel.
const ui::RegoleStile stile{
    "cantieri/squadra",
    "QLabel#testoAccessoCantiere { font-size: 14px; font-weight: 600; color: @n900; }\n"
    "QLabel#motivoAccessoCantiere { font-size: 13px; color: @n800; }\n"
    "QLabel#nomeMembroSquadra, QLabel#nomePersonaConformita { font-size: 14px; font-weight: 600; "
    "color: @n900; }\n"
    "QLabel#dettaglioMembroSquadra, QLabel#ruoliPersonaConformita { font-size: 12px; color: @c600; "
    "}\n"
    "QLabel#voceChecklist { font-size: 13px; color: @n800; }\n"
    "QLabel#notaSquadra { font-size: 13px; color: @c500; }\n"
    "QPushButton#vaiAnagrafica { border: none; background: transparent; padding: 0; font-size: "
    "12px; font-weight: 500; color: @n700; text-decoration: underline; }\n"
    "QPushButton#vaiAnagrafica:hover { color: @n900; }\n"};

// Both the text the role field starts with and the role given to a member when that field is left
// blank.
const QString RUOLO_PREDEFINITO = QStringLiteral("Operaio");
// The narrowest column of a person's checklist: an entry's label beside its badge.
constexpr int LARGHEZZA_VOCE_CHECKLIST = 320;

// The object name is what ties a label to its rule in the style sheet above: a name without a
// "QLabel#" rule there gets no style from it.
QLabel* etichetta(const QString& testo, const char* nome, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(QLatin1StringView(nome));
    l->setWordWrap(true);
    return l;
}

// Spaces count as no date, but a date that is present is returned as it came, untrimmed.
std::optional<QString> dataONulla(const QString& iso)
{
    if (iso.trimmed().isEmpty())
        return std::nullopt;
    return iso;
}

struct AspettoStato {
    QString testo;
    ui::TonoBadge tono;
};

// There is no default case, so a compiler that checks switches can point out a state added later.
// Until it has a case of its own, such a state would be shown as "valido", the return after the
// switch.
AspettoStato aspettoDi(anagrafica::StatoChecklist stato)
{
    switch (stato) {
    case anagrafica::StatoChecklist::Mancante:
        return {QStringLiteral("Manca"), ui::TonoBadge::Scaduto};
    case anagrafica::StatoChecklist::Scaduto:
        return {QStringLiteral("scaduto"), ui::TonoBadge::Scaduto};
    case anagrafica::StatoChecklist::InScadenza:
        return {QStringLiteral("in scadenza"), ui::TonoBadge::Scadenza};
    case anagrafica::StatoChecklist::Valido:
        break;
    }
    return {QStringLiteral("valido"), ui::TonoBadge::Valido};
}

// Changes an existing badge in place, so the three document badges are created once and keep their
// position in the row.
void badge(ui::Badge* b, bool ok, const QString& si, ui::TonoBadge tonoSi, const QString& no,
           ui::TonoBadge tonoNo)
{
    b->setText(ok ? si : no);
    b->impostaTono(ok ? tonoSi : tonoNo);
}

} // namespace

// --- BannerAccesso ---

BannerAccesso::BannerAccesso(QWidget* genitore) : QFrame(genitore)
{
    setObjectName(QStringLiteral("bannerAccesso"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(16, 14, 16, 14);
    riga->setSpacing(12);
    // Added to the row first on purpose: aggiorna() finds this column again as item 0 of the
    // layout when it swaps the symbol.
    auto* sedeSimbolo = new QVBoxLayout;
    sedeSimbolo->setContentsMargins(0, 0, 0, 0);
    riga->addLayout(sedeSimbolo);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(4);
    m_titolo = etichetta({}, "testoAccessoCantiere", this);
    testi->addWidget(m_titolo);
    m_motivi = new QVBoxLayout;
    m_motivi->setSpacing(2);
    testi->addLayout(m_motivi);
    riga->addLayout(testi, 1);
    // A starting symbol, replaced at the first aggiorna(). The stretch added after it keeps it
    // level with the title when the reasons make the banner taller.
    m_simbolo = new ui::VistaSimbolo(ui::Simbolo::Triangolo, ui::SCADUTO, 18, this);
    sedeSimbolo->addWidget(m_simbolo, 0, Qt::AlignTop);
    sedeSimbolo->addStretch(1);
}

void BannerAccesso::aggiorna(const ConformitaCantiere& conformita)
{
    m_consentito = conformita.accessoConsentito;
    // A new symbol is created for each update, as the shape and the colour are given at
    // construction. The old one is deleted after the new one has taken its place.
    auto* vecchio = m_simbolo;
    m_simbolo = m_consentito
                    ? new ui::VistaSimbolo(ui::Simbolo::PersonaConferma, ui::VALIDO, 18, this)
                    : new ui::VistaSimbolo(ui::Simbolo::Triangolo, ui::SCADUTO, 18, this);
    // Index 0 puts the symbol above the column's stretch; appended instead, it would sink to the
    // bottom.
    if (auto* sede = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout()))
        sede->insertWidget(0, m_simbolo, 0, Qt::AlignTop);
    delete vecchio;
    m_titolo->setText(m_consentito
                          ? QStringLiteral("Personale e documenti di cantiere operativi in regola.")
                          : QStringLiteral("Accesso cantiere non conforme"));
    // Deleting a label also takes it out of its layout. The list must be emptied right after, or
    // motivi() would read pointers to deleted labels.
    qDeleteAll(m_righe);
    m_righe.clear();
    if (!m_consentito) {
        for (const QString& motivo : conformita.motiviBlocco) {
            auto* riga = etichetta(QStringLiteral("• ") + motivo, "motivoAccessoCantiere", this);
            // Holds the reason without the bullet, for screen readers and for motivi(), which
            // reads the reasons back from here rather than from the visible text.
            riga->setAccessibleName(motivo);
            m_righe.append(riga);
            m_motivi->addWidget(riga);
        }
    }
    setAccessibleName(m_titolo->text());
    // The frame and the background are painted by hand from m_consentito, so a new verdict needs
    // an explicit repaint.
    update();
}

QString BannerAccesso::titolo() const
{
    return m_titolo->text();
}

// Empty when access is allowed, since aggiorna() creates no reason labels in that case.
QStringList BannerAccesso::motivi() const
{
    QStringList testi;
    for (const QLabel* l : m_righe)
        testi << l->accessibleName();
    return testi;
}

void BannerAccesso::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colore = m_consentito ? ui::VALIDO : ui::SCADUTO;
    p.setPen(QPen(ui::conOpacita(colore, m_consentito ? 0.3 : 0.4), 1));
    p.setBrush(ui::conOpacita(colore, 0.05));
    // A 1-pixel line is drawn centred on its path, so the rectangle is pulled in by half a pixel.
    // For a banner 100 wide the path runs from 0.5 to 99.5 and the line covers exactly 0 to 100,
    // neither clipped nor blurred.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// --- SquadraConformita ---

SquadraConformita::SquadraConformita(QString cantiereId, QWidget* genitore)
    : QWidget(genitore), m_cantiereId(std::move(cantiereId)),
      m_query(leggiCantiere(this, m_cantiereId)), m_personale(anagrafica::leggiPersonale(this)),
      m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("squadraConformita"));
    setAccessibleName(QStringLiteral("Squadra e conformità"));
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(16);
    // This stretch stays last: the body and the loading or error widget are inserted at index 0,
    // above it, and so keep to the top of the panel.
    m_colonna->addStretch(1);
    // Both queries lead to the same method because the verdict combines the two: the site says who
    // is there, the personnel list says what documents they have.
    connect(m_query, &Sottoscrizione::cambiato, this, &SquadraConformita::aggiorna);
    connect(m_personale, &Sottoscrizione::cambiato, this, &SquadraConformita::aggiorna);
    // Shows the current state at once, be it loading or data already held, without waiting for a
    // first signal.
    aggiorna();
}

// Creates the cards and their controls, without data. aggiorna() calls it once, when the site
// first arrives, and later hides or shows the result rather than building it again.
void SquadraConformita::costruisci()
{
    m_corpo = new QWidget(this);
    auto* colonna = new QVBoxLayout(m_corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(16);

    m_banner = new BannerAccesso(m_corpo);
    colonna->addWidget(m_banner);

    // The site's own safety documents.
    auto* documenti =
        new ui::Card(QStringLiteral("Documenti di cantiere (D.Lgs. 81/2008)"), m_corpo);
    documenti->setObjectName(QStringLiteral("documentiCantiere"));
    auto* campi = new QHBoxLayout;
    campi->setSpacing(12);
    m_notifica = new ui::InputData(QStringLiteral("Notifica preliminare"), documenti);
    m_notifica->impostaSuggerimento(QStringLiteral("Art. 99 — se dovuta"));
    m_pos = new ui::InputData(QStringLiteral("Validità POS"), documenti);
    m_pos->impostaSuggerimento(QStringLiteral("Piano operativo impresa affidataria"));
    auto* colonnaPsc = new QVBoxLayout;
    colonnaPsc->setSpacing(6);
    // The caption is a separate label so that the checkbox column looks like the two date fields
    // beside it. The checkbox's own text is the hint, hence the explicit accessible name below.
    auto* etichettaPsc = new QLabel(QStringLiteral("PSC presente"), documenti);
    etichettaPsc->setObjectName(QStringLiteral("etichettaCampo"));
    m_psc = new QCheckBox(QStringLiteral("Obbligatorio se più imprese"), documenti);
    m_psc->setAccessibleName(QStringLiteral("PSC presente"));
    m_psc->setAccessibleDescription(QStringLiteral("Obbligatorio se più imprese"));
    colonnaPsc->addWidget(etichettaPsc);
    colonnaPsc->addWidget(m_psc);
    colonnaPsc->addStretch(1);
    campi->addWidget(m_notifica, 1);
    campi->addWidget(m_pos, 1);
    campi->addLayout(colonnaPsc, 1);
    documenti->contenuto()->addLayout(campi);

    auto* badges = new QHBoxLayout;
    badges->setSpacing(8);
    // Without text until aggiornaDocumenti() runs, later in the same pass of aggiorna() that
    // builds them.
    m_badgeNotifica = new ui::Badge({}, ui::TonoBadge::Neutro, documenti);
    m_badgePos = new ui::Badge({}, ui::TonoBadge::Neutro, documenti);
    m_badgePsc = new ui::Badge({}, ui::TonoBadge::Neutro, documenti);
    badges->addWidget(m_badgeNotifica);
    badges->addWidget(m_badgePos);
    badges->addWidget(m_badgePsc);
    badges->addStretch(1);
    documenti->contenuto()->addLayout(badges);

    m_salvaDocumenti =
        new ui::Button(QStringLiteral("Salva documenti cantiere"), ui::VarianteButton::Primario,
                       ui::DimensioneButton::Sm, documenti);
    documenti->contenuto()->addWidget(m_salvaDocumenti, 0, Qt::AlignLeft);
    // An empty slot that fixes where a failed save is reported, under the button. The team card
    // has one of its own, so the two errors do not mix.
    m_sedeErroreDocumenti = new QVBoxLayout;
    documenti->contenuto()->addLayout(m_sedeErroreDocumenti);
    connect(m_salvaDocumenti, &QPushButton::clicked, this, [this] { salvaDocumentiCantiere(); });
    colonna->addWidget(documenti);

    // The team.
    auto* squadra = new ui::Card(QStringLiteral("Squadra assegnata"), m_corpo);
    squadra->setObjectName(QStringLiteral("squadraAssegnata"));
    m_dipendente =
        new ui::Select(QStringLiteral("Dipendente"), {}, QStringLiteral("Aggiungi…"), squadra);
    m_ruolo = new ui::Input(QStringLiteral("Ruolo"), squadra);
    m_ruolo->impostaTesto(RUOLO_PREDEFINITO);
    m_aggiungi = new ui::Button(QStringLiteral("Aggiungi"), ui::VarianteButton::Secondario,
                                ui::DimensioneButton::Sm, squadra);
    m_aggiungi->impostaIconaSinistra(ui::Simbolo::Piu);
    // The card's header is one line high: the labelled fields go in a row of their own on top.
    auto* rigaControlli = new QHBoxLayout;
    rigaControlli->setSpacing(8);
    rigaControlli->addWidget(m_dipendente, 2);
    rigaControlli->addWidget(m_ruolo, 1);
    rigaControlli->addWidget(m_aggiungi, 0, Qt::AlignBottom);
    squadra->contenuto()->addLayout(rigaControlli);
    // Adding needs a chosen employee. The signal covers the user's choices; aggiornaDipendenti()
    // and aggiungiMembro() set the button again after changing the select themselves.
    connect(m_dipendente->campo(), &QComboBox::currentIndexChanged, this,
            [this] { m_aggiungi->setEnabled(!m_dipendente->valore().isEmpty()); });
    m_aggiungi->setEnabled(false);
    connect(m_aggiungi, &QPushButton::clicked, this, [this] { aggiungiMembro(); });
    m_sedeErroreSquadra = new QVBoxLayout;
    squadra->contenuto()->addLayout(m_sedeErroreSquadra);
    // A lasting slot for a widget that aggiornaSquadra() throws away and recreates, so the list
    // keeps its place in the card.
    m_sedeSquadra = new QVBoxLayout;
    squadra->contenuto()->addLayout(m_sedeSquadra);
    colonna->addWidget(squadra);

    // Everybody on the site, judged with their documents.
    auto* persone = new ui::Card(QStringLiteral("Conformità personale sul cantiere"), m_corpo);
    persone->setObjectName(QStringLiteral("conformitaPersonale"));
    m_sedePersone = new QVBoxLayout;
    persone->contenuto()->addLayout(m_sedePersone);
    colonna->addWidget(persone);

    m_colonna->insertWidget(0, m_corpo);
}

void SquadraConformita::aggiorna()
{
    // Two kinds of absence: a null pointer when the query holds no answer, and an empty optional
    // when the answer holds no site. Both take the branch below, and past it "**dati" can be read.
    const std::optional<CantiereDettaglio>* dati = m_query->dati();
    if (!dati || !dati->has_value()) {
        // The site page shows the site's own loading and failure; here only what the tab needs.
        delete m_stato;
        // Hidden, not deleted: dates and a role being typed are still there when the data comes
        // back.
        if (m_corpo)
            m_corpo->hide();
        // Loading comes before failure, so a new attempt shows the skeleton instead of the old
        // error. With neither, the panel stays empty.
        if (m_query->inCaricamento())
            m_stato = ui::seguiLettura(new ui::Scheletro(4, this), m_query);
        else if (m_query->errore())
            m_stato = new ui::ErroreRichiesta(m_query->errore(), this);
        if (m_stato)
            m_colonna->insertWidget(0, m_stato);
        return;
    }
    delete m_stato;
    // Built at the first data rather than in the constructor, so that until then the panel holds
    // just the loading or error widget.
    if (!m_corpo)
        costruisci();
    m_corpo->show();
    const CantiereDettaglio& cantiere = **dati;
    if (!m_campiPresi) {
        // Taken once: a later answer must not overwrite what the user is typing.
        m_campiPresi = true;
        // A missing date becomes an empty field, which dataONulla() turns back into no value when
        // saving.
        m_notifica->impostaIso(cantiere.notifica_preliminare.value_or(QString()));
        m_pos->impostaIso(cantiere.pos_scadenza.value_or(QString()));
        m_psc->setChecked(cantiere.psc_presente);
    }
    // Comes before the refresh steps, which read m_conformita. The personnel data may still be
    // null here: the verdict is then computed without it, and aggiornaPersone() shows its loading
    // text instead of the people.
    m_conformita = conformitaDi(cantiere, m_personale->dati(), oggiIso());
    m_banner->aggiorna(*m_conformita);
    aggiornaDocumenti(cantiere);
    aggiornaDipendenti(cantiere);
    aggiornaSquadra(cantiere);
    aggiornaPersone();
}

void SquadraConformita::aggiornaDocumenti(const CantiereDettaglio&)
{
    // The badges follow the verdict on the stored documents, not the fields above them: a date
    // being typed changes nothing here until it is saved and the site's data is updated.
    const DocumentiCantiereEsito& esito = m_conformita->documentiCantiere;
    // A missing notification gets the milder "Scadenza" tone, while the other two documents use
    // "Scaduto" when they are not in order.
    badge(m_badgeNotifica, esito.notificaOk, QStringLiteral("Notifica registrata"),
          ui::TonoBadge::Valido, QStringLiteral("Notifica da verificare"), ui::TonoBadge::Scadenza);
    badge(m_badgePos, esito.posOk, QStringLiteral("POS valido"), ui::TonoBadge::Valido,
          QStringLiteral("POS assente/scaduto"), ui::TonoBadge::Scaduto);
    badge(m_badgePsc, esito.pscOk, QStringLiteral("PSC ok"), ui::TonoBadge::Valido,
          QStringLiteral("PSC richiesto"), ui::TonoBadge::Scaduto);
}

void SquadraConformita::aggiornaDipendenti(const CantiereDettaglio& cantiere)
{
    // Whoever is already on the site as its person in charge or as a team member is not offered
    // again. The ids are those of the employees, which is why the member's own id is not used.
    QSet<QString> esclusi;
    if (cantiere.responsabile)
        esclusi.insert(cantiere.responsabile->id);
    for (const MembroSquadra& m : cantiere.squadra)
        esclusi.insert(m.dipendente.id);
    std::vector<ui::OpzioneSelect> opzioni;
    if (const anagrafica::Personale* personale = m_personale->dati()) {
        for (const auto& d : personale->dipendenti) {
            if (d.attivo && !esclusi.contains(d.id))
                opzioni.push_back({d.id, d.cognome + QLatin1Char(' ') + d.nome});
        }
    }
    // Read before the options are replaced, so a refresh caused by other data does not lose the
    // user's choice.
    const QString scelto = m_dipendente->valore();
    m_dipendente->impostaOpzioni(opzioni);
    m_dipendente->impostaValore(scelto);
    // Reads the select again instead of trusting the saved choice: that employee may have just
    // joined the team or become inactive, and is then no longer among the options.
    m_aggiungi->setEnabled(!m_dipendente->valore().isEmpty());
}

void SquadraConformita::aggiornaSquadra(const CantiereDettaglio& cantiere)
{
    // The whole list is rebuilt at each refresh. Deleting the container takes the rows with it,
    // along with the removal buttons and their connections.
    delete m_corpoSquadra;
    m_corpoSquadra = new QWidget(this);
    m_corpoSquadra->setObjectName(QStringLiteral("membriSquadra"));
    auto* colonna = new QVBoxLayout(m_corpoSquadra);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(10);
    if (cantiere.squadra.isEmpty()) {
        colonna->addWidget(etichetta(QStringLiteral("Nessun membro in squadra oltre al "
                                                    "capocantiere e agli assegnati sulle "
                                                    "lavorazioni."),
                                     "notaSquadra", m_corpoSquadra));
    }
    for (const MembroSquadra& membro : cantiere.squadra) {
        auto* riga = new QHBoxLayout;
        auto* testi = new QVBoxLayout;
        testi->setSpacing(2);
        testi->addWidget(
            etichetta(membro.dipendente.cognome + QLatin1Char(' ') + membro.dipendente.nome,
                      "nomeMembroSquadra", m_corpoSquadra));
        QString dettaglio = membro.ruolo;
        // The entry date can be missing or an empty string; in both cases the line shows the role
        // alone, with no dangling "dal".
        if (membro.data_ingresso && !membro.data_ingresso->isEmpty())
            dettaglio += QStringLiteral(" · dal ") + orvek::data(membro.data_ingresso);
        testi->addWidget(etichetta(dettaglio, "dettaglioMembroSquadra", m_corpoSquadra));
        riga->addLayout(testi, 1);
        auto* cestino = new ui::ButtonIcona(ui::Simbolo::Cestino,
                                            QStringLiteral("Rimuovi ") + membro.dipendente.cognome,
                                            m_corpoSquadra);
        cestino->impostaPericolo(true);
        // The id is copied, because the loop's reference is gone by the time of the click. It
        // identifies the membership, not the employee: the same person's id as an employee is
        // membro.dipendente.id.
        connect(cestino, &QAbstractButton::clicked, this,
                [this, id = membro.id] { rimuoviMembro(id); });
        riga->addWidget(cestino, 0, Qt::AlignVCenter);
        colonna->addLayout(riga);
    }
    m_sedeSquadra->addWidget(m_corpoSquadra);
}

void SquadraConformita::aggiornaPersone()
{
    delete m_corpoPersone;
    m_corpoPersone = new QWidget(this);
    m_corpoPersone->setObjectName(QStringLiteral("personeConformita"));
    auto* colonna = new QVBoxLayout(m_corpoPersone);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(16);
    // Put in place before the checks below, so that each early return leaves its note or error
    // visible.
    m_sedePersone->addWidget(m_corpoPersone);
    // Without the personnel list a verdict on people would be misleading, so none is shown, not
    // even while the list is being read again. A known error takes the place of the loading text.
    if (m_personale->inCaricamento() || !m_personale->dati()) {
        if (m_personale->errore())
            colonna->addWidget(new ui::ErroreRichiesta(m_personale->errore(), m_corpoPersone));
        else
            colonna->addWidget(etichetta(QStringLiteral("Caricamento anagrafica…"), "notaSquadra",
                                         m_corpoPersone));
        return;
    }
    // Checked after the loading state, so the invitation to assign someone appears when there
    // really is nobody to judge and not while the list is on its way.
    if (m_conformita->persone.empty()) {
        colonna->addWidget(
            etichetta(QStringLiteral("Assegna un capocantiere o aggiungi personale alla squadra."),
                      "notaSquadra", m_corpoPersone));
        return;
    }
    for (const PersonaConformita& persona : m_conformita->persone) {
        auto* blocco = new QFrame(m_corpoPersone);
        blocco->setObjectName(QStringLiteral("personaConformita"));
        blocco->setAccessibleName(persona.nome);
        auto* corpo = new QVBoxLayout(blocco);
        corpo->setContentsMargins(0, 0, 0, 0);
        corpo->setSpacing(6);
        auto* testa = new QHBoxLayout;
        auto* nomi = new QVBoxLayout;
        nomi->setSpacing(2);
        nomi->addWidget(etichetta(persona.nome, "nomePersonaConformita", blocco));
        nomi->addWidget(
            etichetta(persona.ruoli.join(QStringLiteral(" · ")), "ruoliPersonaConformita", blocco));
        testa->addLayout(nomi, 1);
        testa->addWidget(
            persona.bloccaAccesso
                ? new ui::Badge(QStringLiteral("Accesso bloccato"), ui::TonoBadge::Scaduto, blocco)
                : new ui::Badge(QStringLiteral("In regola"), ui::TonoBadge::Valido, blocco),
            0, Qt::AlignTop);
        corpo->addLayout(testa);
        // Two entries a row while the panel is wide enough for both, at every resize.
        auto* griglia = new ui::FlowLayout(nullptr, 12);
        griglia->impostaColonne(LARGHEZZA_VOCE_CHECKLIST, 2);
        for (const auto& voce : persona.checklist) {
            auto* cella = new QWidget(blocco);
            auto* riga = new QHBoxLayout(cella);
            riga->setContentsMargins(0, 0, 0, 0);
            riga->addWidget(etichetta(voce.etichetta, "voceChecklist", cella), 1);
            const AspettoStato aspetto = aspettoDi(voce.stato);
            auto* b = new ui::Badge(aspetto.testo, aspetto.tono, cella);
            // The badge by itself says just "scaduto" or "valido"; the accessible name puts the
            // document first, as in "POS: scaduto", so it makes sense when read alone.
            b->setAccessibleName(voce.etichetta + QStringLiteral(": ") + aspetto.testo);
            riga->addWidget(b);
            griglia->addWidget(cella);
        }
        corpo->addLayout(griglia);
        auto* vai = new QPushButton(QStringLiteral("Vai all'anagrafica documenti"), blocco);
        vai->setObjectName(QStringLiteral("vaiAnagrafica"));
        vai->setCursor(Qt::PointingHandCursor);
        connect(vai, &QPushButton::clicked, this,
                [] { navigazione::router().vai(navigazione::PERCORSI::ANAGRAFICA); });
        corpo->addWidget(vai, 0, Qt::AlignLeft);
        colonna->addWidget(blocco);
    }
}

// Saves the three site documents together. The fields are read before the wait, so edits made
// during the write are not included; after a success they stay as they are and the badges follow
// the query.
QCoro::Task<void> SquadraConformita::salvaDocumentiCantiere()
{
    // Leaves without a message when a save is already running or when dateValide() refuses the
    // dates, before anything in the panel is changed.
    if (m_salvaDocumenti->inCaricamento() || !ui::dateValide(this))
        co_return;
    DocumentiCantiere documenti{dataONulla(m_notifica->iso()), dataONulla(m_pos->iso()),
                                m_psc->isChecked()};
    delete m_erroreDocumenti;
    m_salvaDocumenti->impostaInCaricamento(true);
    // The panel may be destroyed while the write is awaited. This is a member coroutine, so "this"
    // would then dangle: the pointer must be tested after the wait and before the first use of a
    // member.
    QPointer<SquadraConformita> io(this);
    auto scrittura = esitoDi(aggiornaDocumentiCantiere(queryClient(), m_cantiereId,
                                                       std::move(documenti), formaDellaSessione()));
    const auto esito = co_await scrittura;
    if (!io)
        co_return;
    m_salvaDocumenti->impostaInCaricamento(false);
    if (!esito) {
        m_erroreDocumenti =
            new ui::ErroreRichiesta(esito.errore, ui::OperazioneRichiesta::Salvataggio, this);
        m_sedeErroreDocumenti->addWidget(m_erroreDocumenti);
    }
}

QCoro::Task<void> SquadraConformita::aggiungiMembro()
{
    // Copied before the wait, because aggiornaDipendenti() can change the select while the write
    // is running.
    const QString dipendenteId = m_dipendente->valore();
    if (dipendenteId.isEmpty() || m_aggiungi->inCaricamento())
        co_return;
    // A role made of spaces counts as blank: "  " is stored as "Operaio", while " Gruista " is
    // stored as "Gruista".
    QString ruolo = m_ruolo->testo().trimmed();
    if (ruolo.isEmpty())
        ruolo = RUOLO_PREDEFINITO;
    delete m_erroreSquadra;
    m_aggiungi->impostaInCaricamento(true);
    QPointer<SquadraConformita> io(this);
    // Today's date goes with the new member, since the form has no field for it.
    auto scrittura = esitoDi(aggiungiSquadra(
        queryClient(), NuovoMembroSquadra{m_cantiereId, dipendenteId, ruolo, oggiIso(), {}}));
    const auto esito = co_await scrittura;
    if (!io)
        co_return;
    m_aggiungi->impostaInCaricamento(false);
    if (!esito) {
        m_erroreSquadra =
            new ui::ErroreRichiesta(esito.errore, ui::OperazioneRichiesta::Salvataggio, this);
        m_sedeErroreSquadra->addWidget(m_erroreSquadra);
        // The choice is kept after a failure, so the same employee can be tried again. The button
        // is set from the select's present value, which a refresh may have changed during the
        // wait.
        m_aggiungi->setEnabled(!m_dipendente->valore().isEmpty());
        co_return;
    }
    // The select is cleared, so a second click does not add the same person twice. The role is
    // left alone, which suits adding several people with the same one.
    m_dipendente->impostaValore({});
    m_aggiungi->setEnabled(false);
}

// The id is taken by value so that the coroutine owns it: the row and the button that supplied it
// are deleted when the team is redrawn, possibly before the write ends.
QCoro::Task<void> SquadraConformita::rimuoviMembro(QString id)
{
    // A failed removal says nothing: the member simply stays.
    auto rimozione = esitoDi(rimuoviSquadra(queryClient(), m_cantiereId, std::move(id)));
    // Nothing of the panel is used after this wait, so no check that it still exists is needed.
    // The row disappears when the site's data changes and aggiornaSquadra() redraws the list.
    co_await rimozione;
}

} // namespace orvek::cantieri
