// The load detail's page "Remessa por Conta e Ordem": one row per order
// shipped on behalf of an acquirer, with the access key of the acquirer's
// sale invoice; "Fechar" references each sale invoice on the order's
// remittance invoice and generates its NF-e again, "Desfazer Fechar" takes
// the references back. Closing and undo are one transaction each.

#include "billing/TransacaoBilling.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/FiscalChecks.h"
#include "framework/global/Lookups.h"
#include "framework/global/Text.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;
using billing::Transacao;

namespace {

// The orders of the load that need the acquirer's key.
constexpr const char* kPedidosAdquirente =
    "  FROM VELTA_VEN.PEDIDO P"
    "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP"
    "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
    "   AND NVL(P.SITUACAO, 'A') NOT IN ('C', 'R')"
    "   AND NVL(CP.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1";

// The grid detached from its dataset for the walk over the rows.
struct SemControles {
    // The guard holds a reference, so the dataset must outlive it. In this file it is handed a
    // member of the form, which does.
    db::Dataset& d;
    explicit SemControles(db::Dataset& ds) : d(ds) { d.DisableControls(); }
    // Runs on each way out of the scope, early returns and exceptions included, so the grid can't
    // stay detached after a refused closing.
    ~SemControles() { d.EnableControls(); }
};

}  // namespace

// Builds the page in code: button panel, grid, query, update statement and events. The query isn't
// opened here; that happens in AtivaRemessaContaOrdem, and until then the button stays disabled.
void TF_Faturamento_Detalhe_Romaneio::MontaContaOrdem() {
    pnlBotoesRemessa.SetParent(&tabRemessaContaOrdem);
    pnlBotoesRemessa.SetAlign(Align::alTop);
    pnlBotoesRemessa.SetHeight(36);
    pnlBotoesRemessa.SetBevelOuter(BevelCut::bvNone);
    b_FecharRemessa.SetParent(&pnlBotoesRemessa);
    b_FecharRemessa.SetBounds(4, 6, 130, 25);
    b_FecharRemessa.SetCaption("Fechar");
    b_FecharRemessa.SetHint("Fechar Remessa");
    b_FecharRemessa.SetShowHint(true);
    b_FecharRemessa.SetEnabled(false);
    b_FecharRemessa.OnClick = Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_FecharRemessaClick);

    cxGridNotaVendaAdquirente.SetParent(&tabRemessaContaOrdem);
    cxGridNotaVendaAdquirente.SetAlign(Align::alClient);
    GridTableView& v = view_NotaVendaAdquirente;
    v.SetDataSource(&DS_NotaVendaAdquirente);
    // Editing is switched on for the whole view and then narrowed per column below; without it the
    // key column could not be typed in either.
    v.SetEditing(true);
    v.SetGroupByBox(false);
    cxGridNotaVendaAdquirente.CreateLevel(&v, "cxGridNotaVendaAdquirenteLevel1");
    struct Coluna {
        const char* nome;
        const char* campo;
        const char* legenda;
        int largura;
        bool editavel;
    };
    // The key is the one editable column. AtualizaBotaoFecharRemessa later finds it by its field
    // name and locks it while the remittance is closed, so the field name has to stay the same in
    // both places.
    for (const Coluna& c :
         {Coluna{"view_NotaVendaAdquirentePEDIDO", "SEQUENCIAL_PEDIDO", "Pedido", 80, false},
          Coluna{"view_NotaVendaAdquirenteCHAVE", "CHAVE_ACESSO_NOTA_VENDA", "Chave Acesso", 330,
                 true},
          Coluna{"view_NotaVendaAdquirenteCLIENTE", "CODIGO_ENTIDADE_CLIENTE", "Cliente", 80,
                 false},
          Coluna{"view_NotaVendaAdquirenteNOME", "NOME_CLIENTE", "Nome", 360, false}}) {
        GridColumn& col = v.CreateColumn(c.nome);
        col.SetFieldName(c.campo);
        col.SetCaption(c.legenda);
        col.SetWidth(c.largura);
        col.SetEditing(c.editavel);
    }

    Q_NotaVendaAdquirente.SetDatabaseName("Data_Base");
    // The client is joined with LEFT JOIN, so a row stays in the grid even when its order has no
    // client record. The inner join to PEDIDO drops a row whose order no longer exists. The ID
    // breaks ties, which keeps the row order stable after a reopen.
    Q_NotaVendaAdquirente.SQL().SetText(framework::SqlLines(
        {"SELECT /*PRG#4407*/ NVA.ID_NOTA_VENDA_ADQUIRENTE, NVA.SEQUENCIAL_ROMANEIO,",
         "       NVA.SEQUENCIAL_PEDIDO, NVA.CHAVE_ACESSO_NOTA_VENDA,",
         "       C.CODIGO_CLIENTE CODIGO_ENTIDADE_CLIENTE, C.CGC CGC_CLIENTE,",
         "       SUBSTR(VELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, "
         "P.CODIGO_EMPRESA),",
         "              1, 60) NOME_CLIENTE", "  FROM VELTA_VEN.NOTA_VENDA_ADQUIRENTE NVA",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVA.SEQUENCIAL_PEDIDO",
         "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
         " WHERE NVA.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         " ORDER BY NVA.SEQUENCIAL_PEDIDO, NVA.ID_NOTA_VENDA_ADQUIRENTE"}));
    // Only the key is ever written, trimmed.
    UpNotaVendaAdquirente.ModifySQL().SetText(
        "UPDATE VELTA_VEN.NOTA_VENDA_ADQUIRENTE SET CHAVE_ACESSO_NOTA_VENDA = "
        "TRIM(:CHAVE_ACESSO_NOTA_VENDA) WHERE ID_NOTA_VENDA_ADQUIRENTE = "
        ":OLD_ID_NOTA_VENDA_ADQUIRENTE");
    Q_NotaVendaAdquirente.SetUpdateObject(&UpNotaVendaAdquirente);
    Q_NotaVendaAdquirente.BeforeOpen = [this](db::Dataset&) {
        // The load is read at the moment of opening, so Close followed by Open is enough to make
        // the page follow the current load row.
        Q_NotaVendaAdquirente.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    };
    Q_NotaVendaAdquirente.AfterOpen = [this](db::Dataset& d) {
        // A key typed with the separators of its printed form must fit the
        // edit; it is stored as its 44 digits.
        d.FieldByName("CHAVE_ACESSO_NOTA_VENDA").SetSize(60);
        // Each opening may bring an empty or a filled list, and the button's enabled state depends
        // on that.
        AtualizaBotaoFecharRemessa();
    };
    // Rows come from the load's orders only.
    Q_NotaVendaAdquirente.BeforeInsert = [](db::Dataset&) { rtl::Abort(); };
    // Deleting is stopped for the same reason: a removed row would take its order out of the
    // missing-key check and out of the closing loop.
    Q_NotaVendaAdquirente.BeforeDelete = [](db::Dataset&) { rtl::Abort(); };
    // A key typed with its separators keeps its 44 digits; erased, it is
    // stored null.
    Q_NotaVendaAdquirente.BeforePost = [](db::Dataset& d) {
        db::Field& chave = d.FieldByName("CHAVE_ACESSO_NOTA_VENDA");
        // A key pasted as "3524 0612 3456..." becomes "352406123456...". The closing looks the key
        // up by equality in NOTA_FISCAL, so a leftover blank or dot would make that search fail.
        const std::string digitos = SomenteNumeros(rtl::Trim(chave.AsString()));
        // Text without a single digit counts as erased too, and the row is then counted as missing
        // by ContaChavesNaoInformadas.
        if (digitos.empty())
            chave.SetValue(rtl::Variant::Null());
        else
            chave.SetAsString(digitos);
    };
}

// Brings the button and the key column in line with the stored state of the load. It changes only
// what the user sees; b_FecharRemessaClick reads the closing date again and doesn't rely on the
// caption.
void TF_Faturamento_Detalhe_Romaneio::AtualizaBotaoFecharRemessa() {
    b_FecharRemessa.SetEnabled(Q_NotaVendaAdquirente.Active() && !Q_NotaVendaAdquirente.IsEmpty());
    // On a load without such orders the page is hidden, and the lookup of the closing date is
    // spared.
    if (!tabRemessaContaOrdem.TabVisible())
        return;
    // The date comes from the table and not from the load row in memory, which may lack the column
    // (see anotaNoRomaneio).
    const rtl::Variant fechamento =
        RetornaValorCampo("VELTA_VEN.ROMANEIO", "DATA_FECHAMENTO_REMESSA", "SEQUENCIAL_ROMANEIO",
                          "", Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    // The closing date alone decides the state: null means open, filled means closed.
    const bool aberta = fechamento.IsNullOrEmpty();
    b_FecharRemessa.SetCaption(aberta ? "Fechar" : "Desfazer Fechar");
    b_FecharRemessa.SetHint(aberta ? "Fechar Remessa" : "Desfazer Fechamento Remessa");
    // The key is locked while closed because the undo deletes references by the key in the row. If
    // it were changed after closing, the DELETE would look for the new key and leave the old
    // reference behind.
    if (GridColumn* chave = view_NotaVendaAdquirente.ColumnByFieldName("CHAVE_ACESSO_NOTA_VENDA"))
        chave->SetEditing(aberta);
}

// Decides whether the page applies to the current load. It shows the tab if at least one order
// needs the key, then fills and opens the list; otherwise it hides the tab and closes the query.
void TF_Faturamento_Detalhe_Romaneio::PreparaRemessaContaOrdem() {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO")
        .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    // One row is enough to know, so the select returns a constant. The shared fragment starts at
    // FROM, which lets this test and the insert in AtivaRemessaContaOrdem choose the same orders.
    const bool visivel =
        framework::FirstRow(std::string("SELECT /*PRG#4407*/ 1 EXISTE") + kPedidosAdquirente, p)
            .has_value();
    tabRemessaContaOrdem.SetTabVisible(visivel);
    if (!visivel) {
        // Closed so that the rows of a previously shown load don't stay in memory behind the
        // hidden tab.
        Q_NotaVendaAdquirente.Close();
        return;
    }
    AtivaRemessaContaOrdem();
}

// Completes the list of an open remittance, reads it again and puts the cursor on the key column.
void TF_Faturamento_Detalhe_Romaneio::AtivaRemessaContaOrdem() {
    const rtl::Variant romaneio = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value();
    const rtl::Variant fechamento = RetornaValorCampo(
        "VELTA_VEN.ROMANEIO", "DATA_FECHAMENTO_REMESSA", "SEQUENCIAL_ROMANEIO", "", romaneio);
    // A closed remittance gets no new rows: an order added afterwards would appear here without a
    // reference, although the load is marked as closed.
    if (fechamento.IsNullOrEmpty()) {
        db::Params p;
        p.CreateParam("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
        // NOT EXISTS makes the insert repeatable. With orders 10, 11 and 12 and rows for 10 and
        // 11, only 12 is added, and the keys already typed for the others stay. The shared
        // fragment ends inside its WHERE clause, which is why a further AND can follow it; a GROUP
        // BY or ORDER BY added there would break this statement.
        framework::Execute(
            std::string("BEGIN /*PRG#4407*/\n"
                        "  INSERT INTO VELTA_VEN.NOTA_VENDA_ADQUIRENTE\n"
                        "         (ID_NOTA_VENDA_ADQUIRENTE, SEQUENCIAL_ROMANEIO, "
                        "SEQUENCIAL_PEDIDO)\n"
                        "  SELECT VELTA_VEN.SQ_NOTA_VENDA_ADQUIRENTE.NEXTVAL, "
                        "P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO\n") +
                kPedidosAdquirente +
                "\n     AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.NOTA_VENDA_ADQUIRENTE N\n"
                "                      WHERE N.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                "                        AND N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO);\n"
                "END;",
            p);
    }
    // The query is reopened, not just refreshed, so that BeforeOpen binds the load again and the
    // rows just inserted are read.
    Q_NotaVendaAdquirente.Close();
    Q_NotaVendaAdquirente.Open();
    AtualizaBotaoFecharRemessa();
    if (cxGridNotaVendaAdquirente.CanFocus())
        cxGridNotaVendaAdquirente.SetFocus();
    view_NotaVendaAdquirente.SetFocusedColumn(
        view_NotaVendaAdquirente.ColumnByFieldName("CHAVE_ACESSO_NOTA_VENDA"));
}

// Counts the rows whose key has no digit and leaves the cursor where it was. With three rows, one
// of them filled, it returns 2; an empty list gives 0.
int TF_Faturamento_Detalhe_Romaneio::ContaChavesNaoInformadas() {
    int faltam = 0;
    SemControles semControles(Q_NotaVendaAdquirente);
    // The walk moves the cursor, so the user's row is remembered here and restored after the loop.
    const db::Bookmark atual = Q_NotaVendaAdquirente.GetBookmark();
    for (Q_NotaVendaAdquirente.First(); !Q_NotaVendaAdquirente.Eof(); Q_NotaVendaAdquirente.Next())
        if (SomenteNumeros(
                rtl::Trim(Q_NotaVendaAdquirente.FieldByName("CHAVE_ACESSO_NOTA_VENDA").AsString()))
                .empty())
            ++faltam;
    // An empty dataset has no row to go back to.
    if (!Q_NotaVendaAdquirente.IsEmpty())
        Q_NotaVendaAdquirente.GotoBookmark(atual);
    return faltam;
}

// Checks the key itself and, when it is refused, warns the user and moves the focus to the key
// column. A blank key passes, since missing keys are counted separately before the closing starts.
bool TF_Faturamento_Detalhe_Romaneio::ValidaChaveNotaVenda(const std::string& chave) {
    if (rtl::Trim(chave).empty())
        return true;
    std::string erros;
    // The check reports through `erros` and may also throw when part of the key can't be
    // converted. Both ways end in the same warning, so a malformed key doesn't escape from the
    // click as an exception.
    try {
        ValidaChaveAcesso(chave, rtl::Variant::Null(), "", erros, "", rtl::Variant::Null(),
                          rtl::Variant::Null(), 55, rtl::Date());
    } catch (const rtl::EConvertError&) {
        erros = "Chave de Acesso " + chave + " inválida.";
    }
    if (erros.empty())
        return true;
    Aviso("Atenção! " + erros + " Por favor, verifique!");
    if (cxGridNotaVendaAdquirente.CanFocus())
        cxGridNotaVendaAdquirente.SetFocus();
    view_NotaVendaAdquirente.SetFocusedColumn(
        view_NotaVendaAdquirente.ColumnByFieldName("CHAVE_ACESSO_NOTA_VENDA"));
    return false;
}

// Compares the issuer inside the key with the order's remittance client. It is meant to run after
// ValidaChaveNotaVenda, which judges the key's form.
bool TF_Faturamento_Detalhe_Romaneio::ValidaCnpjChaveNotaVenda(const std::string& chave,
                                                               const rtl::Variant& pedido) {
    // Copy counts from 1, so this takes characters 7 to 20. In 35240612345678000195... the first
    // six characters are state, year and month, and the result is 12345678000195.
    const std::string emitente = rtl::Trim(rtl::Copy(chave, 7, 14));
    // A text shorter than seven characters has no issuer part to compare, so this check doesn't
    // object to it.
    if (emitente.empty())
        return true;
    db::Params p;
    p.CreateParam("PEDIDO").SetValue(pedido);
    // The client is the one in CODIGO_CLIENTE_REMESSA, not the CODIGO_CLIENTE shown in the grid.
    // An order without a remittance client gives no row and ends in the error below.
    const auto cliente = framework::FirstRow(
        "SELECT /*PRG#4407*/ C.CGC FROM VELTA_VEN.PEDIDO P"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE_REMESSA"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    // Both sides are cut to digits, so a register entry of 12.345.678/0001-95 matches
    // 12345678000195 in the key.
    if (cliente && SomenteNumeros(rtl::VarToStr(cliente->Field("CGC"))) == SomenteNumeros(emitente))
        return true;
    Erro("CNPJ/CPF da Chave de Acesso " + chave +
         " não confere com o CNPJ/CPF do cliente do Pedido " + rtl::VarToStr(pedido) + "!");
    return false;
}

// Closes or undoes, depending on the stored closing date. Both branches ask first, do all their
// writes inside one block, copy the result to the load row and refresh the button at the end.
void TF_Faturamento_Detalhe_Romaneio::b_FecharRemessaClick(Component* Sender) {
    (void)Sender;
    // A key still being typed is posted first, so that it goes through BeforePost and is seen by
    // the missing-key count and the loops.
    if (EmEdicao(Q_NotaVendaAdquirente))
        Q_NotaVendaAdquirente.Post();
    db::Query& r = Romaneio();
    const rtl::Variant romaneio = r.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    // The state is read again at the click because another user may have closed or reopened the
    // load since the caption was set.
    const bool aberta = RetornaValorCampo("VELTA_VEN.ROMANEIO", "DATA_FECHAMENTO_REMESSA",
                                          "SEQUENCIAL_ROMANEIO", "", romaneio)
                            .IsNullOrEmpty();
    // The load row takes the closing as the database wrote it, when the
    // row carries the columns.
    auto anotaNoRomaneio = [&r](const rtl::Variant& data, const rtl::Variant& usuario) {
        db::Field* fData = r.FindField("DATA_FECHAMENTO_REMESSA");
        db::Field* fUsuario = r.FindField("USUARIO_FECHAMENTO_REMESSA");
        if (fData == nullptr && fUsuario == nullptr)
            return;
        // Edit is called only if the row isn't being edited already; changes the user has pending
        // in the load row are posted along with the two columns.
        if (!EmEdicao(r))
            r.Edit();
        if (fData != nullptr)
            fData->SetValue(data);
        if (fUsuario != nullptr)
            fUsuario->SetValue(usuario);
        r.Post();
    };
    db::Params pr;
    pr.CreateParam("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    // Copied before USUARIO is added, because the undo's UPDATE has only the load as a parameter.
    db::Params pRomaneio = pr;
    pr.CreateParam("USUARIO").SetAsString(UsuarioBanco());

    if (aberta) {
        if (MessageDlg("Confirma o fechamento da Remessa por Conta e Ordem desse romaneio?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
        // Counted before the transaction starts, so an incomplete list is refused without touching
        // the database.
        if (ContaChavesNaoInformadas() > 0) {
            Aviso(
                "É necessário informar a chave de acesso para todos os pedidos na Remessa por "
                "Conta e Ordem!");
            return;
        }
        {
            // The guard is declared before the transaction, so at the end of the block the
            // transaction goes first and the grid comes back after it.
            SemControles semControles(Q_NotaVendaAdquirente);
            Transacao transacao;
            db::Query& q = Q_NotaVendaAdquirente;
            for (q.First(); !q.Eof(); q.Next()) {
                const rtl::Variant pedido = q.FieldByName("SEQUENCIAL_PEDIDO").Value();
                const std::string chave = q.FieldByName("CHAVE_ACESSO_NOTA_VENDA").AsString();
                db::Params p;
                p.CreateParam("PEDIDO").SetValue(pedido);
                // The status is read from the order now. The list left out cancelled orders when
                // its rows were made, but an order cancelled later keeps its row.
                const std::string situacao = rtl::VarToStr(RetornaValorCampo(
                    "VELTA_VEN.PEDIDO", "SITUACAO", "SEQUENCIAL_PEDIDO", "", pedido));
                if (situacao == "C" || situacao == "R") {
                    Erro("O Pedido " + rtl::VarToStr(pedido) + " está com situação CANCELADO!");
                    // This return, like the others in the loop, leaves before Commit, so
                    // references inserted for earlier orders aren't kept. One bad order stops the
                    // whole closing.
                    return;
                }
                // The short circuit matters: the issuer is compared only when the key itself
                // passed, and the user gets one message, not two.
                if (!ValidaChaveNotaVenda(chave) || !ValidaCnpjChaveNotaVenda(chave, pedido))
                    return;
                // When an order has several outbound invoices, the one with the lowest number is
                // taken: of 501 and 530, the reference goes to 501.
                const auto remessa = framework::FirstRow(
                    "SELECT /*PRG#4407*/ SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA"
                    " WHERE SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY SEQUENCIAL_NOTA_SAIDA",
                    p);
                if (!remessa) {
                    Erro("Não foi encontrado uma Nota de Remessa para o Pedido " +
                         rtl::VarToStr(pedido) + " para ser referenciada!");
                    return;
                }
                p.CreateParam("CHAVE").SetAsString(chave);
                // The sale invoice must already be registered under this key, since the reference
                // stores its ID as well as the key.
                const auto venda = framework::FirstRow(
                    "SELECT /*PRG#4407*/ ID_NOTA_FISCAL FROM VELTA_NFE.NOTA_FISCAL"
                    " WHERE CHAVE_ACESSO = :CHAVE",
                    p);
                if (!venda) {
                    Erro("Não foi encontrado uma Nota Fiscal com a chave de acesso " + chave +
                         " para ser referenciada!");
                    return;
                }
                db::Params ref;
                ref.CreateParam("NOTA").SetValue(remessa->Field("SEQUENCIAL_NOTA_SAIDA"));
                ref.CreateParam("REFERENCIADA").SetValue(venda->Field("ID_NOTA_FISCAL"));
                ref.CreateParam("CHAVE").SetAsString(chave);
                framework::Execute(
                    "INSERT /*PRG#4407*/ INTO VELTA_MAT.NOTA_SAIDA_DOCUMENTOS"
                    " (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA,"
                    " ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO)"
                    " VALUES (VELTA_MAT.SQ_NOTA_SAIDA_DOCUMENTO.NEXTVAL, :NOTA, :REFERENCIADA,"
                    " :CHAVE)",
                    ref);
                db::Params nfe;
                nfe.CreateParam("NOTA").SetValue(remessa->Field("SEQUENCIAL_NOTA_SAIDA"));
                // Must follow the INSERT: the NF-e is generated from the data of the note, and the
                // new reference has to be there by then.
                framework::Execute("BEGIN VELTA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:NOTA, 'F', 1); END;",
                                   nfe);
            }
            // The load is marked only after every order went through, so a filled date means that
            // each listed order has its reference.
            framework::Execute(
                "UPDATE /*PRG#4407*/ VELTA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = SYSDATE,"
                " USUARIO_FECHAMENTO_REMESSA = :USUARIO WHERE SEQUENCIAL_ROMANEIO = "
                ":SEQUENCIAL_ROMANEIO",
                pr);
            // Done before Commit, so if posting the load row throws, the commit is not reached.
            anotaNoRomaneio(DataHoraServidor(), UsuarioBanco());
            transacao.Commit();
        }
        // The helper ends with Post, which takes the row out of edit mode; it is put back so the
        // user can go on changing the load.
        if (!EmEdicao(r))
            r.Edit();
    } else {
        if (MessageDlg("Deseja desfazer o fechamento da Remessa por Conta e Ordem desse romaneio?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
        {
            SemControles semControles(Q_NotaVendaAdquirente);
            Transacao transacao;
            db::Query& q = Q_NotaVendaAdquirente;
            for (q.First(); !q.Eof(); q.Next()) {
                db::Params p;
                p.CreateParam("PEDIDO").SetValue(q.FieldByName("SEQUENCIAL_PEDIDO").Value());
                // The key is passed as stored. A null key matches nothing in the comparison below,
                // so such a row deletes no reference.
                p.CreateParam("CHAVE").SetValue(q.FieldByName("CHAVE_ACESSO_NOTA_VENDA").Value());
                // Looks in all outbound invoices of the order, not just the lowest one. Other
                // references of these invoices stay, because the key must match too.
                framework::Execute(
                    "DELETE /*PRG#4407*/ FROM VELTA_MAT.NOTA_SAIDA_DOCUMENTOS"
                    " WHERE CHAVE_ACESSO = :CHAVE AND SEQUENCIAL_NOTA_SAIDA IN"
                    " (SELECT SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA"
                    "   WHERE SEQUENCIAL_PEDIDO = :PEDIDO)",
                    p);
            }
            // Setting the date back to null is what reopens the remittance: the next activation
            // may add rows again, and the key column becomes editable.
            framework::Execute(
                "UPDATE /*PRG#4407*/ VELTA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = NULL,"
                " USUARIO_FECHAMENTO_REMESSA = NULL WHERE SEQUENCIAL_ROMANEIO = "
                ":SEQUENCIAL_ROMANEIO",
                pRomaneio);
            anotaNoRomaneio(rtl::Variant::Null(), rtl::Variant::Null());
            transacao.Commit();
        }
        if (!EmEdicao(r))
            r.Edit();
    }
    // Reached only after a committed closing or undo; caption, hint and key column now switch to
    // the opposite action.
    AtualizaBotaoFecharRemessa();
}
