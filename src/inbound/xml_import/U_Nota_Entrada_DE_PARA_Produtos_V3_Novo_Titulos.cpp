// Payable titles of the import: the supplier's open advances offered at
// load, the titles proposed from the NF-e's duplicates, the CT-e's invoice or
// the carrier's freight rule (again at every accepted category of a CT-e),
// the titles typed by hand and the supplier of a title.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::MoedaOuNulo;
using inbound::MoedaXml;
using inbound::NumeroDe;
using inbound::ParcelaFrete;
using inbound::TNoXml;

namespace {

// "dd/mm/yyyy" of an ISO date ("YYYY-MM-DD").
std::string DataBrasileira(const std::string& iso) {
    // Shorter text is returned unchanged, which keeps the substr calls within range. "2024-03-15"
    // becomes "15/03/2024", and anything after the tenth character, such as a time, is ignored.
    if (iso.size() < 10)
        return iso;
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

// Blank or invalid text becomes a null date instead of an exception, so a title can still be
// proposed without a due date.
rtl::Variant DataDoTexto(const std::string& texto) {
    rtl::TDateTime d = 0;
    return rtl::TryStrToDate(texto, d) ? rtl::Variant::FromDateTime(d) : rtl::Variant::Null();
}

}  // namespace

// The query is closed before its parameters change, so that Open runs it for the current issuer
// and company. The display formats are applied again after each opening.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AbreTitulosAdiantamento() {
    Q_Titulo_Adiantamento.Close();
    Q_Titulo_Adiantamento.ParamByName("CGC_FORNECEDOR").SetAsString(CNPJEmitente);
    Q_Titulo_Adiantamento.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    Q_Titulo_Adiantamento.Open();
    for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
        Q_Titulo_Adiantamento.FieldByName(c).SetDisplayFormat(",0.00");
}

// Every ordinary title, whether proposed or typed by hand, enters the grid through here.
// Adiantamento is 0, which keeps the row out of somaTitulosAdiantamento and lets TituloEditavel
// accept it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AcrescentaTitulo(const rtl::Variant& valor,
                                                                const std::string& numero,
                                                                const rtl::Variant& vencimento,
                                                                const std::string& razao,
                                                                int aprovado) {
    db::MemTable& t = RxMTitulos;
    t.Append();
    t.FieldByName("Fornecedor").SetAsFloat(codFornec);
    t.FieldByName("RazaoSocial").SetAsString(razao);
    t.FieldByName("NumeroDuplicata").SetAsString(numero);
    t.FieldByName("Valor").SetValue(valor);
    // The number is taken before the counter advances, so the caller's starting value is the first
    // one used: PropoeTitulos starts at 1, geraTitulosAutomaticos at 0.
    t.FieldByName("Sequencial").SetAsInteger(contadorTitulos++);
    t.FieldByName("DataVencimento").SetValue(vencimento);
    t.FieldByName("Aprovado").SetAsInteger(aprovado);
    t.FieldByName("Adiantamento").SetAsInteger(0);
    t.Post();
}

// One advance row from the current title of Q_Titulo_Adiantamento, worth at
// most `limite`; from the offer of one advance the row names the document's
// supplier, from the dialog the title's own.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaAdiantamento(rtl::Currency limite,
                                                                  bool daConsulta) {
    db::Query& q = Q_Titulo_Adiantamento;
    db::MemTable& t = RxMTitulos;
    const rtl::Currency aberto = rtl::CurrencyOf(q.FieldByName("VALOR_ABERTO").Value());
    t.Append();
    // The smaller of the open balance and the limit is used. With 500.00 open and a limit of
    // 300.00 the row is worth 300.00; with 200.00 open it is worth 200.00.
    t.FieldByName("Valor").SetAsFloat((aberto < limite ? aberto : limite).ToDouble());
    t.FieldByName("NumeroDuplicata").SetAsString(q.FieldByName("NUMERO_TITULO").AsString());
    t.FieldByName("DataVencimento").SetValue(q.FieldByName("DATA_VENCIMENTO").Value());
    if (daConsulta) {
        t.FieldByName("Fornecedor").SetValue(q.FieldByName("CODIGO_FORNECEDOR").Value());
        t.FieldByName("RazaoSocial")
            .SetAsString(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString());
    } else {
        t.FieldByName("Fornecedor").SetAsFloat(codFornec);
        t.FieldByName("RazaoSocial").SetAsString(L_Remetente.Caption());
    }
    // In an advance row both sequence fields hold the key of the existing payable title, not the
    // running counter that AcrescentaTitulo uses.
    t.FieldByName("Sequencial").SetValue(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    t.FieldByName("SequencialTitulo").SetValue(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    t.FieldByName("Aprovado").SetValue(q.FieldByName("SITUACAO_APROVACAO").Value());
    t.FieldByName("Adiantamento").SetAsInteger(1);
    t.FieldByName("AdiantamentoDescricao").SetAsString("Adiantamento");
    t.Post();
}

// This has to run before PropoeTitulos, which subtracts the advance rows accepted here from the
// titles it proposes. With no open advance nothing is asked.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::OfereceAdiantamentos() {
    AbreTitulosAdiantamento();
    // A single advance can be applied directly because it is the query's current record. With more
    // than one the choice is left to the dialog.
    const int quantos = Q_Titulo_Adiantamento.RecordCount();
    if (quantos == 1) {
        if (MessageBox("Foi localizado um título de adiantamento lançado para esse fornecedor. "
                       "Deseja adicionar esse título na Nota Entrada?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) == IDYES)
            AplicaAdiantamento(nValotTotalNF, false);
    } else if (quantos > 1) {
        if (MessageBox("Foram localizados adiantamentos lançados para esse fornecedor. Deseja "
                       "selecionar os títulos para adicionar na Nota Entrada?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            auto* dialogo = App().CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>();
            F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = dialogo;
            dialogo->SetImportacao(this);
            dialogo->rVALOR_TOTAL = nValotTotalNF;
            // Both ways out clear the global pointer before freeing the dialog, so that it is
            // never left pointing at a destroyed window. An exception is passed on after that
            // cleanup.
            try {
                dialogo->ShowModal();
            } catch (...) {
                F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr;
                ui::Free(dialogo);
                throw;
            }
            F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr;
            ui::Free(dialogo);
        }
    }
}

// Each advance is rounded to two decimals before it is added, so the sum agrees with amounts in
// cents: 10.1234 counts as 10.12.
rtl::Currency TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::somaTitulosAdiantamento() {
    rtl::Currency soma;
    db::MemTable& t = RxMTitulos;
    // The scan moves the table's cursor, so the current row is remembered and restored afterwards.
    // The validity check covers the case where there was no row to return to.
    const db::Bookmark atual = t.GetBookmark();
    for (t.First(); !t.Eof(); t.Next())
        if (NumeroDe(t.FieldByName("Adiantamento")) == 1)
            soma += rtl::CurrencyOf(t.FieldByName("Valor").Value()).RoundedTo(2);
    if (t.BookmarkValid(atual))
        t.GotoBookmark(atual);
    return soma;
}

namespace {

// A proposed title before it reaches the grid.
struct Proposta {
    // Null when the XML gives no usable value. Such a proposal takes no part in the discount and
    // still reaches the grid, with its value blank.
    rtl::Variant valor;
    std::string numero;
    rtl::Variant vencimento;
    int aprovado = 0;
};

// The advance sum taken off the proposals in due-date order, each down to
// zero at most; proposals left at zero are dropped.
void DescontaAdiantamento(std::vector<Proposta>& propostas, rtl::Currency adiantamento) {
    rtl::Currency resta = adiantamento;
    // Only pointers are sorted, so the proposals keep their document order in the grid. The
    // pointers refer into the vector, which must not change size until the loop below is done; the
    // removal therefore comes last.
    std::vector<Proposta*> ordem;
    for (Proposta& p : propostas)
        if (!p.valor.IsNullOrEmpty())
            ordem.push_back(&p);
    // The stable sort keeps titles with the same due date in document order, so the discount falls
    // on them predictably.
    std::stable_sort(ordem.begin(), ordem.end(), [](const Proposta* a, const Proposta* b) {
        return NumeroDe(a->vencimento) < NumeroDe(b->vencimento);
    });
    // With three titles of 100.00 and an advance of 150.00, the earliest drops to 0.00, the next
    // to 50.00 and the last stays at 100.00. The first is then removed below.
    for (Proposta* p : ordem) {
        if (resta <= rtl::Currency())
            break;
        const rtl::Currency valor = rtl::CurrencyOf(p->valor).RoundedTo(2);
        const rtl::Currency tirado = valor < resta ? valor : resta;
        p->valor = rtl::Variant((valor - tirado).ToDouble());
        resta -= tirado;
    }
    // This runs even when there is no advance, so a title whose value was zero from the start is
    // dropped too.
    std::erase_if(propostas, [](const Proposta& p) {
        return !p.valor.IsNullOrEmpty() && rtl::CurrencyOf(p.valor) <= rtl::Currency();
    });
}

}  // namespace

// Q_VerificaTransportadora must already be open, with one row per instalment. At load (naCarga)
// the advances are subtracted and the name comes from the sender's caption; on a later category
// change the full value is split and the name comes from the query.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ProporcionaFrete(bool naCarga) {
    db::Query& r = Q_VerificaTransportadora;
    const rtl::Currency adiantamento = naCarga ? somaTitulosAdiantamento() : rtl::Currency();
    const rtl::Currency base = MoedaXml(ValorTotal).RoundedTo(2) - adiantamento;
    rtl::Currency acumulado;
    // Unlike DataDoTexto, StrToDate raises an exception on an invalid issue date, because every
    // due date below is counted from it.
    const rtl::TDateTime emissao = rtl::StrToDate(DataEmissao);
    // The final instalment takes what the earlier ones left, so its row has to come after them.
    // With a base of 100.00 and two shares of 33.33 already added up, it gets 33.34 and the total
    // still closes.
    for (r.First(); !r.Eof(); r.Next()) {
        const int numero = static_cast<int>(NumeroDe(r.FieldByName("NUMERO")));
        const int ultima = static_cast<int>(NumeroDe(r.FieldByName("ULTIMA_PARCELA")));
        const std::string criterio = r.FieldByName("CRITERIO_APROVACAO_PARCELAS").AsString();
        rtl::Currency valor;
        if (numero != ultima) {
            valor = ParcelaFrete(base, NumeroDe(r.FieldByName("PERCENTUAL")));
            acumulado += valor;
        } else {
            // The last instalment takes the remainder, whatever the criterion.
            valor = base - acumulado;
        }
        // No title is made for a zero or negative share, which also covers a base that the
        // advances have used up.
        if (valor <= rtl::Currency())
            continue;
        // Only the first of several instalments can start as approved: 1 of 3 may, 2 of 3 and a
        // single 1 of 1 may not. At load the criterion must also be "S"; later it is not
        // consulted.
        const int aprovado =
            (naCarga ? criterio == "S" : true) && numero == 1 && ultima > 1 ? 1 : 0;
        AcrescentaTitulo(
            rtl::Variant(valor.ToDouble()), NumeroNota,
            rtl::Variant::FromDateTime(
                rtl::IncDay(emissao, static_cast<int>(NumeroDe(r.FieldByName("DIAS_VENCIMENTO"))))),
            naCarga ? L_Remetente.Caption() : r.FieldByName("RAZAO_SOCIAL").AsString(), aprovado);
    }
}

// When the advances already cover the document there is nothing left to propose: a total of
// 1000.00 with advances of 1000.00 stops here, with 400.00 it goes on. A total of zero is let
// through, so the values found in the XML decide.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PropoeTitulos() {
    const rtl::Currency adiantamento = somaTitulosAdiantamento();
    if (!(nValotTotalNF == rtl::Currency() || nValotTotalNF > adiantamento))
        return;
    contadorTitulos = 1;
    const bool nfe = TipoDocumentoXML == "NFe";
    const TNoXml raiz = XMLDocument1.Documento().Raiz();
    const std::string remetente = L_Remetente.Caption();
    if (nfe) {
        std::vector<Proposta> propostas;
        for (const TNoXml& dup : raiz.No("NFe/infNFe/cobr").Filhos("dup")) {
            const std::string vDup = dup.Texto("vDup");
            propostas.push_back({MoedaOuNulo(vDup), dup.Texto("nDup"),
                                 DataDoTexto(DataBrasileira(dup.Texto("dVenc"))), 0});
        }
        // The discount has to happen while the titles are still proposals, because
        // AcrescentaTitulo writes them to the grid as they stand.
        DescontaAdiantamento(propostas, adiantamento);
        for (const Proposta& p : propostas)
            AcrescentaTitulo(p.valor, p.numero, p.vencimento, remetente, 0);
        return;
    }
    Q_VerificaTransportadora.Close();
    Q_VerificaTransportadora.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
    // The form's entry category: the one its opener gave, none otherwise.
    Q_VerificaTransportadora.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")
        .SetAsFloat(NumeroDe(SeqCategoriaEntrada()));
    Q_VerificaTransportadora.Open();
    // The buttons are enabled before the carrier's rule is examined, so that the early returns
    // below leave typing by hand available.
    sbInserirTitulo.SetEnabled(true);
    sbExcluirTitulo.SetEnabled(true);
    if (NumeroDe(Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO")) != 1) {
        const TNoXml infCte = raiz.No("CTe/infCte");
        const TNoXml fat = infCte.No("infCTeNorm/cobr/fat");
        if (!fat.Existe())
            return;
        std::string valor = fat.Texto("vOrig");
        // When the invoice has no original value, the first component of the service price is used
        // instead, except in the previous version. With no component either, the text stays empty
        // and MoedaOuNulo decides the value.
        if (valor.empty() && !versaoAnterior_)
            valor = infCte.No("vPrest").Filhos("Comp").empty()
                        ? std::string()
                        : infCte.No("vPrest").Filhos("Comp").front().Texto("vComp");
        std::vector<Proposta> propostas;
        // The CT-e's invoice gives a single title, due on the document's issue date.
        propostas.push_back({MoedaOuNulo(valor), NumeroNota, DataDoTexto(DataEmissao), 0});
        DescontaAdiantamento(propostas, adiantamento);
        for (const Proposta& p : propostas)
            AcrescentaTitulo(p.valor, p.numero, p.vencimento, remetente, 0);
        return;
    }
    // Titles generated by the freight rule are not to be added to or deleted by hand; the click
    // handlers check the Enabled state as well.
    sbInserirTitulo.SetEnabled(false);
    sbExcluirTitulo.SetEnabled(false);
    ProporcionaFrete(true);
}

// This rebuilds the titles for the category now in the edit box. Other document types keep the
// titles they already have.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraTitulosAutomaticos() {
    if (TipoDocumentoXML != "CTe")
        return;
    Q_VerificaTransportadora.Close();
    Q_VerificaTransportadora.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
    // A blank or non-numeric category is searched as 0 instead of raising an error.
    Q_VerificaTransportadora.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")
        .SetAsFloat(rtl::StrToFloatDef(edt_CategoriaEntrada.Text(), 0));
    Q_VerificaTransportadora.Open();
    sbInserirTitulo.SetEnabled(true);
    sbExcluirTitulo.SetEnabled(true);
    cxGrid2DBTableView1.SetEditing(true);
    // Closing and reopening the in-memory table starts the title list afresh, so titles of the
    // former category do not mix with the new ones. No advance is deducted on this path.
    RxMTitulos.Close();
    RxMTitulos.Open();
    contadorTitulos = 0;
    if (NumeroDe(Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO")) != 1) {
        const TNoXml fat = XMLDocument1.Documento().Raiz().No("CTe/infCte/infCTeNorm/cobr/fat");
        // Without an invoice in the CT-e the list stays empty, and the user can enter titles
        // because the buttons and the grid were unlocked above.
        if (!fat.Existe())
            return;
        const std::string valor = fat.Texto("vOrig");
        AcrescentaTitulo(MoedaOuNulo(valor), NumeroNota, DataDoTexto(DataEmissao),
                         Q_VerificaTransportadora.FieldByName("RAZAO_SOCIAL").AsString(), 0);
        return;
    }
    sbInserirTitulo.SetEnabled(false);
    sbExcluirTitulo.SetEnabled(false);
    // The grid is locked along with the buttons, because these values come from the carrier's
    // rule.
    cxGrid2DBTableView1.SetEditing(false);
    ProporcionaFrete(false);
}

// The new row starts with value zero and number "0", due on the issue date, for the user to
// complete. The Enabled test repeats the button's lock, so a call from elsewhere respects it too.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick(Component*) {
    if (TipoDocumentoXML != "CTe" || !sbInserirTitulo.Enabled())
        return;
    AcrescentaTitulo(rtl::Variant(0.0), "0", DataDoTexto(DataEmissao), L_Remetente.Caption(), 0);
    if (!versaoAnterior_)
        cxGrid2DBTableView1.SetFocusedColumn(cxGrid2DBTableView1.ColumnByFieldName("Fornecedor"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick(Component*) {
    if (TipoDocumentoXML != "CTe" || !sbExcluirTitulo.Enabled())
        return;
    if (RxMTitulos.Active() && !RxMTitulos.IsEmpty())
        RxMTitulos.Delete();
}

// Kind 6 of RetornaPesquisa is the supplier list, and an empty answer leaves the title alone. Edit
// is called only from Browse, because a row already being inserted or edited can take the value as
// it is.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FornecedorTituloButtonClick() {
    if (!TituloEditavel())
        return;
    const std::string codigo = RetornaPesquisa(6);
    if (codigo.empty())
        return;
    if (RxMTitulos.State() == db::DatasetState::Browse)
        RxMTitulos.Edit();
    RxMTitulos.FieldByName("Fornecedor").SetAsFloat(rtl::StrToFloat(codigo));
}

// The supplier's name is looked up so that the code and RazaoSocial of the title stay together. A
// cleared code returns at once and leaves the name as it was.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FornecedorTituloChange(db::Field& f) {
    if (f.IsNull())
        return;
    db::Params p;
    p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(f.AsFloat());
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ RAZAO_SOCIAL FROM VELTA_MAT.FORNECEDOR"
        " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
        p);
    // An unknown supplier stops the change in both versions before the name is written. The
    // previous one shows its own message and aborts silently; the other raises an exception that
    // carries the text.
    if (!r && versaoAnterior_) {
        MessageBox(Prefixo("Fornecedor não existe!"), "Títulos", MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    }
    if (!r)
        throw rtl::Exception("Fornecedor não existe!");
    f.DataSet().FieldByName("RazaoSocial").SetAsString(rtl::VarToStr(r->Field("RAZAO_SOCIAL")));
}

// Advance rows stand for titles that already exist, so they are refused here, as is a closed or
// empty table.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TituloEditavel() const {
    return RxMTitulos.Active() && !RxMTitulos.IsEmpty() &&
           NumeroDe(RxMTitulos.FieldByName("Adiantamento")) != 1;
}
