/*
 * Lists fiscal documents issued under EPEC that are still pending and sends the ticked ones again
 * through the console that owns the dialog. One query, Q_EPEC, carries the rows, their ticks and
 * the counters. Creation empties key 2 of the key list, showing opens the list, and transmiteEPEC
 * walks the ticks, stores the ids under keys 1 and 2, calls the console and reopens the list. The
 * ids must be stored before the reopening, because the query reads key 2. When regeneration is
 * asked for, regerarNFe rebuilds a document before its id is stored.
 */
#include "edoc/utilities/U_eDocContingenciaEPEC.h"

#include <algorithm>
#include <vector>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC = nullptr;

namespace {

// The invoices of the list: EPEC (emission form 4) not yet authorised, and
// the documents of the last transmission (key 2).
const char* const kFiltro =
    "(NF.FORMA_EMISSAO = 4 AND NF.SITUACAO IN ('P', 'R')) OR NF.ID_NOTA_FISCAL IN "
    "(SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 2)";

// Builds a scalar subquery that counts the listed documents; situacoes is a ready-quoted list such
// as "'R', 'P'", and an empty string counts every situation. The inner alias NF hides the outer
// one, so the count covers the whole list and not just the current row. The parentheses around
// kFiltro are needed because it contains an OR: without them the situation test would bind to its
// second half alone.
std::string Contagem(const char* situacoes) {
    return std::string("(SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL NF WHERE (") + kFiltro + ")" +
           (situacoes[0] ? std::string(" AND NF.SITUACAO IN (") + situacoes + ")" : "") + ")";
}

// The items regenerated with the document, by its origin. The outbound
// invoices ("F" billing, "A" standalone) are transmitted from their outbound
// items, so both regenerate those; the others as their origin keeps them.
std::vector<const char*> ItensDaOrigem(const std::string& origem) {
    // The NOTA parameter of this query is an outbound note number, while the "ES" query below
    // expects an inbound one; regerarNFe supplies whichever its lookup found.
    if (origem == "F" || origem == "A")
        return {
            "SELECT SEQUENCIAL_ITEM_SAIDA_PRODUTO FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
            "SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY 1"};
    // This is also the origin regerarNFe assumes when the document names none and only an inbound
    // note points to it.
    if (origem == "ES")
        return {
            "SELECT SEQUENCIAL_ITEM_ENTRADA FROM VELTA_MAT.ITEM_ENTRADA WHERE "
            "SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY 1"};
    std::vector<const char*> itens;
    // "FEA" takes the species items, "FEM" the description items, and "FE" passes both tests, so
    // it gets two queries with the species items first.
    if (origem == "FEA" || origem == "FE")
        itens.push_back(
            "SELECT ID_ITEM_ESPECIE_NOTA FROM VELTA_PEC.ITEM_ESPECIE_NOTA WHERE "
            "SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY 1");
    if (origem == "FEM" || origem == "FE")
        itens.push_back(
            "SELECT ID_ITEM_DESCRICAO_NOTA FROM VELTA_PEC.ITEM_DESCRICAO_NOTA WHERE "
            "SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY 1");
    // The return's items carry no inbound note number of their own in this query, so they are
    // reached through the return header.
    if (origem == "DS")
        itens.push_back(
            "SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM I JOIN "
            "VELTA_VEN.DEVOLUCAO_CLIENTE D ON D.ID_DEVOLUCAO_CLIENTE = I.ID_DEVOLUCAO_CLIENTE "
            "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY 1");
    // Here the note is the outbound one, and its items are found in two hops: from the return note
    // to its entries, then to the entries' items.
    if (origem == "DE")
        itens.push_back(
            "SELECT I.ID_ITEM_NOTA_DEVOLUCAO FROM VELTA_PEC.ITEM_NOTA_DEVOLUCAO I JOIN "
            "VELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.ID_ENTRADA_NOTA_DEVOLUCAO = "
            "I.ID_ENTRADA_NOTA_DEVOLUCAO JOIN VELTA_MAT.NOTA_DEVOLUCAO D ON "
            "D.SEQUENCIAL_NOTA_DEVOLUCAO = E.SEQUENCIAL_NOTA_DEVOLUCAO WHERE "
            "D.SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY 1");
    // An origin that matched no test, including an empty one, gives an empty list, which
    // regerarNFe turns into an exception.
    return itens;
}

// Adds a read-only column named after its field. The view itself has editing on, so a data column
// created without SetEditing(false) could open for typing beside the tick column.
void Coluna(GridDBTableView& view, const char* campo, const char* legenda, int largura) {
    GridColumn& c = view.CreateColumn(std::string("cxGridDBTV") + campo);
    c.SetFieldName(campo);
    c.SetCaption(legenda);
    c.SetWidth(largura);
    c.SetEditing(false);
}

}  // namespace

// The cast gives null when the owner is not a ConsoleEPEC. The dialog still opens and lists in
// that case, and the places that use console_ test it first.
TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_eDocContingenciaEPEC"),
      console_(dynamic_cast<ConsoleEPEC*>(AOwner)) {
    SetCaption("Documentos em Contingência EPEC não Autorizados");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 1000, 600);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption("&Grava");
    struct Botao {
        SpeedButton& b;
        const char* legenda;
    };
    // Botao holds a reference, so the copy made by the loop still acts on the member button.
    for (Botao b : {Botao{B_Localiza, "&Localiza"}, Botao{btnTransmitir, "&Transmitir"},
                    Botao{btnResolver, "&Resolver"}, Botao{btnExportaExcel, "Exportar"}}) {
        b.b.SetParent(&ToolBar1);
        b.b.SetCaption(b.legenda);
    }
    // The grid export is not offered.
    btnExportaExcel.SetVisible(false);

    pnlContadores.SetParent(this);
    pnlContadores.SetAlign(Align::alTop);
    pnlContadores.SetHeight(30);
    struct Contador {
        Label& legenda;
        const char* texto;
        Label& valor;
        int esquerda;
    };
    for (Contador c : {Contador{lblEnviados, "Documentos Enviados:", lblEnviadosValor, 8},
                       Contador{lblAutorizados, "Autorizados:", lblAutorizadosValor, 260},
                       Contador{lblErros, "Com Erro:", lblErrosValor, 430}}) {
        c.legenda.SetParent(&pnlContadores);
        c.legenda.SetCaption(c.texto);
        c.legenda.SetBounds(c.esquerda, 8, 130, 17);
        // The value sits 135 to the right of its caption's start: for the first counter the
        // caption runs from 8 to 138 and the value starts at 143.
        c.valor.SetParent(&pnlContadores);
        c.valor.SetBounds(c.esquerda + 135, 8, 80, 17);
    }
    struct Selecao {
        SpeedButton& b;
        const char* legenda;
        int valor;
        int esquerda;
    };
    for (Selecao s : {Selecao{b_SelecionarTodos, "Selecionar Todos", 1, 600},
                      Selecao{b_DesmarcarTodos, "Desmarcar Todos", 0, 730},
                      Selecao{b_InverterSelecao, "Inverter Seleção", 2, 860}}) {
        s.b.SetParent(&pnlContadores);
        s.b.SetCaption(s.legenda);
        s.b.SetBounds(s.esquerda, 3, 125, 24);
        // The click handler outlives this loop, so it captures a plain copy of the code and not
        // the loop's temporary s.
        const int valor = s.valor;
        s.b.OnClick = [this, valor](Component*) { marcaSelecao(valor); };
    }

    GroupBoxProgresso.SetParent(this);
    GroupBoxProgresso.SetAlign(Align::alBottom);
    GroupBoxProgresso.SetHeight(140);
    GroupBoxProgresso.SetCaption("Progresso");
    RichProgresso.SetParent(&GroupBoxProgresso);
    RichProgresso.SetAlign(Align::alClient);
    RichProgresso.SetReadOnly(true);

    cxGrid.SetParent(this);
    cxGrid.SetAlign(Align::alClient);
    cxGrid.CreateLevel(&cxGridDBTV, "cxGridLevel1");
    cxGridDBTV.SetDataSource(&DS_EPEC);
    cxGridDBTV.SetEditing(true);
    GridColumn& sel = cxGridDBTV.CreateColumn("cxGridDBTVSEL");
    sel.SetFieldName("SEL");
    sel.SetCaption("");
    sel.SetWidth(30);
    // The checked and unchecked values match the 1 and 0 that the query computes for SEL;
    // transmiteEPEC sends the rows whose SEL is exactly 1.
    sel.SetCheckBox(1, 0);
    sel.SetEditing(true);
    Coluna(cxGridDBTV, "MODELO", "Mod.", 40);
    Coluna(cxGridDBTV, "ESPECIE", "Esp.", 40);
    Coluna(cxGridDBTV, "SERIE", "Serie ", 40);
    Coluna(cxGridDBTV, "NUMERO_DOCUMENTO", "Documento", 70);
    Coluna(cxGridDBTV, "ID_NOTA_FISCAL", "Chave", 60);
    Coluna(cxGridDBTV, "MODO", "Modo ", 90);
    Coluna(cxGridDBTV, "SITUACAO_NOTA", "Situação", 120);
    Coluna(cxGridDBTV, "CODIGO_ENTIDADE_DEST", "Destinatário", 80);
    Coluna(cxGridDBTV, "NOME_DEST", "Razão Social", 200);
    Coluna(cxGridDBTV, "DATA_EMISSAO", "Emissão", 80);
    Coluna(cxGridDBTV, "DATA_SAIDA_ENTRADA", "Saída/Entrada", 90);
    Coluna(cxGridDBTV, "VALOR_TOTAL", "Valor Total", 90);
    Coluna(cxGridDBTV, "CATEGORIA", "Categoria ", 100);
    Coluna(cxGridDBTV, "CRIACAO", "Usuário Criação", 140);
    Coluna(cxGridDBTV, "CHAVE_ACESSO", "Chave de Acesso", 300);

    // SEL starts at 1 for situations P, D and R, so pending rows arrive ticked, while a document
    // listed through key 2 that is now 'A' arrives unticked. The three counters are repeated on
    // every row, which lets atualizaContadores read them from whichever row is current. QTD_ERROS
    // counts both 'R' and 'P'. The left join keeps documents whose recipient has no ENTIDADE row.
    Q_EPEC.SQL().SetText(
        std::string("SELECT /*PRG#9038*/ CASE WHEN NF.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 "
                    "END SEL,\n"
                    "       NVL((SELECT MAX(MD.CODIGO_MODELO) FROM VELTA_FIS.MODELO_DOCUMENTO_EFD "
                    "MD WHERE MD.CODIGO_MODELO = NF.MODELO), '55') MODELO,\n"
                    "       NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,\n"
                    "       SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) "
                    "SITUACAO_NOTA,\n"
                    "       SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) "
                    "MODO,\n"
                    "       NF.CATEGORIA, NVL(ENT.CODIGO_ENTIDADE, NF.CODIGO_ENTIDADE_DEST) "
                    "CODIGO_ENTIDADE_DEST,\n"
                    "       NF.NOME_DEST, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL,\n"
                    "       NF.USUARIO_CRIACAO || ' - ' || TO_CHAR(NF.DATA_CRIACAO, 'dd/mm/yyyy "
                    "HH24:MI') CRIACAO,\n"
                    "       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA,\n"
                    "       NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO, ENT.NOME RAZAO, NF.ARQUIVO_NFE,\n"
                    "       (SELECT MAX(NS.PESO_BRUTO) FROM VELTA_MAT.NOTA_SAIDA NS\n"
                    "         WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) PESO_BRUTO,\n"
                    "       ") +
        Contagem("'R', 'P'") + " QTD_ERROS,\n       " + Contagem("'A'") +
        " QTD_AUTORIZADOS,\n       " + Contagem("") +
        " QTD_TOTAL\n"
        "  FROM VELTA_NFE.NOTA_FISCAL NF\n"
        "  LEFT JOIN VELTA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
        " WHERE " +
        kFiltro + "\n ORDER BY NF.NUMERO_DOCUMENTO");
    // The ticks live in memory only.
    Q_EPEC.SetUpdateObject(&UPD_EPEC);
    // Posted ticks wait in the cache and nothing in this form applies them. abreLista discards
    // them, so a reload returns to the SEL computed by the query.
    Q_EPEC.SetCachedUpdates(true);
    Q_EPEC.AfterOpen = [this](db::Dataset&) { atualizaContadores(); };
    // Moves the sent counter while a transmission runs; scrolling at other times changes nothing.
    Q_EPEC.AfterScroll = [this](db::Dataset&) {
        if (!vEnviandoSefaz || !Q_EPEC.Active() || Q_EPEC.IsEmpty())
            return;
        // The cap keeps the counter from passing the total: with QTD_TOTAL 3 and qtdEnvio already
        // 3, another scroll gives min(4, 3) = 3.
        qtdEnvio =
            std::min(qtdEnvio + 1, static_cast<int>(Q_EPEC.FieldByName("QTD_TOTAL").AsInteger()));
        atualizaContadores();
    };

    B_Localiza.OnClick = [this](Component*) { abreLista(); };
    btnTransmitir.OnClick = [this](Component*) { transmiteEPEC(false); };
    btnResolver.OnClick = [this](Component*) { transmiteEPEC(true); };
}

// Members are destroyed in reverse order of declaration, so DS_EPEC and Q_EPEC go before the grid
// view. Detaching the view first keeps it from pointing at a destroyed source.
TF_eDocContingenciaEPEC::~TF_eDocContingenciaEPEC() {
    cxGridDBTV.SetDataSource(nullptr);
    if (F_eDocContingenciaEPEC == this)
        F_eDocContingenciaEPEC = nullptr;
}

void TF_eDocContingenciaEPEC::FormCreate(Component* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    vEnviandoSefaz = false;
    qtdEnvio = 0;
    // Must run before FormShow opens the list, since the query also lists the ids under key 2;
    // otherwise documents sent from an earlier dialog would appear again.
    LimpaClausulaIn(2);
}

void TF_eDocContingenciaEPEC::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    abreLista();
}

void TF_eDocContingenciaEPEC::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
}

// Same action as the Transmitir button: the ticked documents go out without being regenerated.
void TF_eDocContingenciaEPEC::B_GravaClick(Component* /*Sender*/) {
    transmiteEPEC(false);
}

// Reloads from the database. Pending ticks are cancelled before the close, and the opening
// refreshes the counters through AfterOpen.
void TF_eDocContingenciaEPEC::abreLista() {
    if (Q_EPEC.Active()) {
        Q_EPEC.CancelUpdates();
        Q_EPEC.Close();
    }
    Q_EPEC.Open();
}

// The totals come from the current row, so an empty or closed list shows zeros. After sending 3
// documents out of 5 listed, the first label reads "3 / 5".
void TF_eDocContingenciaEPEC::atualizaContadores() {
    const bool linhas = Q_EPEC.Active() && !Q_EPEC.IsEmpty();
    auto valor = [&](const char* campo) {
        return linhas ? Q_EPEC.FieldByName(campo).AsString() : std::string("0");
    };
    lblEnviadosValor.SetCaption(std::to_string(qtdEnvio) + " / " + valor("QTD_TOTAL"));
    lblAutorizadosValor.SetCaption(valor("QTD_AUTORIZADOS"));
    lblErrosValor.SetCaption(valor("QTD_ERROS"));
}

void TF_eDocContingenciaEPEC::marcaSelecao(int valor) {
    if (!Q_EPEC.Active())
        abreLista();
    // Works from a list of ids taken from the grid and locates each one, so moving the query's
    // cursor and posting do not disturb the walk. An id the query no longer holds is skipped.
    for (const double id : IdsDaGrade(cxGridDBTV, "ID_NOTA_FISCAL")) {
        if (!Q_EPEC.Locate("ID_NOTA_FISCAL", rtl::Variant(id)))
            continue;
        const int atual = Q_EPEC.FieldByName("SEL").AsInteger();
        Q_EPEC.Edit();
        // With 2 the current tick is flipped, so 1 becomes 0 and 0 becomes 1; 0 and 1 are stored
        // as given.
        Q_EPEC.FieldByName("SEL").SetAsInteger(valor == 2 ? (atual == 1 ? 0 : 1) : valor);
        Q_EPEC.Post();
    }
    Q_EPEC.First();
}

// Besides blocking the buttons and the ticks, this sets the flag that makes AfterScroll count
// rows, so locking the screen also starts the counting.
void TF_eDocContingenciaEPEC::travaTela(bool travar) {
    btnTransmitir.SetEnabled(!travar);
    btnResolver.SetEnabled(!travar);
    B_Grava.SetEnabled(!travar);
    cxGridDBTV.SetEditing(!travar);
    vEnviandoSefaz = travar;
}

void TF_eDocContingenciaEPEC::adicionaProgresso(const std::string& texto, velta::ui::Color cor,
                                                bool negrito) {
    RichProgresso.AddLine(texto, cor, negrito ? static_cast<unsigned>(fsBold) : 0u);
}

// Replaces the progress box with the console's log, keeping each line's colour and style. The
// waiting message written by transmiteEPEC is dropped here as well.
void TF_eDocContingenciaEPEC::copiaLogConsole() {
    RichProgresso.ClearLines();
    if (console_ == nullptr)
        return;
    for (const RichLine& l : console_->logConsoleEPEC().RichLines())
        RichProgresso.AddLine(l.Text, l.Attributes.TextColor, l.Attributes.Style);
}

// Finds the document's note and origin, collects the origin's item ids, then regenerates the
// header and each item through the database packages. The check for items comes before any change,
// so a refused document is left as it was.
void TF_eDocContingenciaEPEC::regerarNFe(double id_nota_fiscal) {
    // The document's note and origin; an NF-e the billing made names neither
    // and belongs to its outbound note.
    db::Query nota;
    // The document's own columns win, then the outbound note, then the inbound one. A document
    // with no SEQUENCIAL_NOTA or ORIGEM that is linked just to inbound note 50 yields 50 and 'ES'.
    nota.SQL().SetText(
        "SELECT /*PRG#9038*/ NF.NUMERO_DOCUMENTO,\n"
        "       NVL(NF.SEQUENCIAL_NOTA, NVL(NS.SEQUENCIAL_NOTA_SAIDA, "
        "NE.SEQUENCIAL_NOTA_ENTRADA)) SEQUENCIAL_NOTA,\n"
        "       NVL(NF.ORIGEM, NVL(NS.ORIGEM, CASE WHEN NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL "
        "THEN 'ES' END)) ORIGEM\n"
        "  FROM VELTA_NFE.NOTA_FISCAL NF\n"
        "  LEFT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
        "  LEFT JOIN VELTA_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
        " WHERE NF.ID_NOTA_FISCAL = :ID");
    nota.ParamByName("ID").SetAsFloat(id_nota_fiscal);
    nota.Open();
    // If the document is not found, its id stands in for the number in the message below; the
    // sequence is then null, no items are read, and the method throws.
    const std::string numero = nota.IsEmpty() ? rtl::FloatToStr(id_nota_fiscal)
                                              : nota.FieldByName("NUMERO_DOCUMENTO").AsString();
    const rtl::Variant sequencial =
        nota.IsEmpty() ? rtl::Variant::Null() : nota.FieldByName("SEQUENCIAL_NOTA").Value();
    const std::string origem = nota.IsEmpty() ? "" : nota.FieldByName("ORIGEM").AsString();
    std::vector<double> itens;
    if (!sequencial.IsNullOrEmpty())
        for (const char* sql : ItensDaOrigem(origem)) {
            db::Query q;
            q.SQL().SetText(sql);
            q.ParamByName("NOTA").SetValue(sequencial);
            for (q.Open(); !q.Eof(); q.Next())
                itens.push_back(q.Fields(0).AsFloat());
        }
    // Without the items of its origin the NF-e would be generated empty.
    if (itens.empty())
        throw rtl::Exception("Atenção! A NFe " + numero +
                             " não possui itens de origem para ser gerada novamente!");
    db::Database& base = framework::DataBase();
    db::Params vazio;
    // Stays outside the try: if enabling fails, there is nothing to disable.
    framework::Execute("BEGIN VELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;", vazio);
    try {
        // Header and items form one unit, and Keep is reached after the last item has been
        // generated. On an exception this object is destroyed before the catch body runs, so
        // replication mode is disabled after the savepoint has ended.
        db::Database::Savepoint unidade(base);
        db::Params g;
        g.CreateParam("NOTA").SetValue(sequencial);
        g.CreateParam("ORIGEM").SetAsString(origem);
        framework::Execute("BEGIN VELTA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:NOTA, :ORIGEM, 1); END;", g);
        for (const double item : itens) {
            db::Params i;
            i.CreateParam("ITEM").SetAsFloat(item);
            i.CreateParam("ORIGEM").SetAsString(origem);
            framework::Execute(
                "BEGIN VELTA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:ITEM, :ORIGEM, 1); END;", i);
        }
        unidade.Keep();
    } catch (...) {
        framework::Execute("BEGIN VELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", vazio);
        throw;
    }
    framework::Execute("BEGIN VELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", vazio);
}

// Runs a whole transmission: lock, collect ticked ids, call the console, show its log and reload.
// An exception on the way, such as regerarNFe refusing a document, ends it before the console is
// called.
void TF_eDocContingenciaEPEC::transmiteEPEC(bool regerar) {
    travaTela(true);
    // Unlocks the screen on every way out, exceptions included; without it a failed regeneration
    // would leave the buttons disabled.
    struct Destrava {
        TF_eDocContingenciaEPEC& f;
        ~Destrava() {
            f.travaTela(false);
            if (f.RichProgresso.CanFocus())
                f.RichProgresso.SetFocus();
        }
    } destrava{*this};
    if (!Q_EPEC.Active())
        abreLista();
    // Key 1 is refilled below with this run's ids, while key 10 stays empty here. Key 2 is not
    // cleared, so the ids already under it remain when this run's are added.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    int marcadas = 0;
    for (Q_EPEC.First(); !Q_EPEC.Eof(); Q_EPEC.Next()) {
        if (Q_EPEC.FieldByName("SEL").AsInteger() != 1)
            continue;
        const double id = Q_EPEC.FieldByName("ID_NOTA_FISCAL").AsFloat();
        // Regenerating comes first, so a document that cannot be rebuilt has not been added to the
        // keys by this run.
        if (regerar)
            regerarNFe(id);
        InsereClausulaIn(1, id);
        InsereClausulaIn(2, id);
        ++marcadas;
    }
    // The walk above scrolled the query with the sending flag on and so moved the counter; this
    // drops those steps.
    qtdEnvio = 0;
    RichProgresso.ClearLines();
    adicionaProgresso("Aguarde o processamento em vermelho", clRed, true);
    // With nothing ticked or no console, no request is made and the run goes straight to the
    // closing line.
    if (console_ != nullptr && marcadas > 0) {
        Q_EPEC.First();
        console_->resolverSelecaoEPEC();
        copiaLogConsole();
    }
    adicionaProgresso("Processo Concluído", clBlack, false);
    // The documents just sent stay listed (key 2) with their new situations.
    vEnviandoSefaz = false;
    // Set after the flag is lowered, so that scrolling during the reload cannot add to it. With 3
    // ticked out of 5 listed, the reload shows "3 / 5".
    qtdEnvio = marcadas;
    abreLista();
}

VELTA_REGISTER_FORM(TF_eDocContingenciaEPEC)
