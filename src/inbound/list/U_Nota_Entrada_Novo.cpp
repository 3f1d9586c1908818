// The inbound-invoice list: the screen, the opening of the header and the
// invoice record's defaults and refusals.

#include "inbound/list/U_Nota_Entrada_Novo.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;
bool vImportacaoXML = false;
// The header's names of the same two flags.
bool& importacaoXMLEmAndamento = vImportacaoXML;
// These are references, not copies: a change made through either name is seen at once through the
// other.
bool& importacaoMultiCTeEmAndamento = ImportacaoMultiCTe;

namespace {

const char* const kAtencao = ".:: Atenção ::.";

}  // namespace

TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(Component* AOwner)
    : TF_EntryGrid2(AOwner, "F_Nota_Entrada_Novo") {
    // The first list created takes the global pointer; a later one leaves it alone, and the
    // destructor clears it only for the instance that holds it.
    if (F_Nota_Entrada_Novo == nullptr)
        F_Nota_Entrada_Novo = this;
    SetCaption("Notas de Entrada");
    SetBounds(0, 0, 960, 560);
    ConfiguraConsultas();
    ConfiguraCriterios();
    ConfiguraImpressao();
    // Keeps the invoice query's text as it stands here, before FormShow or PosicionaNota set the
    // list's parameters.
    SQLOriginalNotaEntrada = Q_Nota_Entrada.SQL().Text();
    MainTable = &Q_Nota_Entrada;
    Q_Nota_Entrada.AfterPost = [this](db::Dataset& d) { Q_Nota_EntradaAfterPost(d); };
    Q_Nota_Entrada.BeforeDelete = [this](db::Dataset& d) { Q_Nota_EntradaBeforeDelete(d); };
    Q_Nota_Entrada.AfterInsert = [this](db::Dataset& d) { Q_Nota_EntradaAfterInsert(d); };
    Q_Nota_Entrada.BeforePost = [this](db::Dataset& d) { Q_Nota_EntradaBeforePost(d); };

    CriaAbaImportacaoXml();
    ConfiguraAbaNotas();
    CriaAbaMultiCte();
    ConfiguraAcoes();
    B_Novo.OnClick = Bind(this, &TF_Nota_Entrada_Novo::B_NovoClick);
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo() {
    // The header form is owned by the list that created it and is destroyed with it, so the global
    // pointer must not outlive this list. The owner test spares a header that belongs to another
    // list.
    if (F_Nota_Entrada_Detalhe_Novo != nullptr && F_Nota_Entrada_Detalhe_Novo->Owner() == this)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
    if (F_Nota_Entrada_Novo == this)
        F_Nota_Entrada_Novo = nullptr;
}

void TF_Nota_Entrada_Novo::FormCreate(Component* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    vAtivaCadNotaEntrada = true;
    const rtl::Variant ativa = ValorConfiguracao("ATIVA_NOTA_ENTRADA_UNIFICADA");
    // Only an explicit 0 turns the screen off. A null or empty setting, or any other number,
    // leaves it active.
    if (!ativa.IsNull() && rtl::VarToStr(ativa) != "" && ativa.AsFloat() == 0) {
        vAtivaCadNotaEntrada = false;
        MessageDlg(
            "É necessário configurar o sistema para ativar a utilização da tela! Ative o "
            "parâmetro \"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" ",
            MsgDlgType::mtError, mbOK);
        return;
    }
    // The header is created once, owned by this list and tied to its data source. The new, edit
    // and delete buttons dereference the pointer without testing it, so they depend on this line
    // having run.
    F_Nota_Entrada_Detalhe_Novo = Create<TF_Nota_Entrada_Detalhe_Novo>(this, &DS_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::FormDestroy(Component* Sender) {
    // A list refused in FormCreate closes at the start of FormShow, before MarcaNotaSuprimento(1),
    // so there is no mark to take back here.
    if (!vAtivaCadNotaEntrada)
        return;
    TF_EntryGrid2::FormDestroy(Sender);
    MarcaNotaSuprimento(0);
}

void TF_Nota_Entrada_Novo::FormShow(Component* Sender) {
    if (!vAtivaCadNotaEntrada) {
        Close();
        return;
    }
    vAtivaModoDesenvolvedor = false;
    pgPrincipal.SetActivePage(&tsNotasEntrada);
    lbEmitente.SetVisible(false);
    btnPesquisaEmitente.SetVisible(false);
    // Int drops the time of day from the server's clock: 45000.75 becomes 45000, and the list's
    // period then runs from 44940 to 45000. The server's date is used, so the workstation's clock
    // has no effect on it.
    const rtl::TDateTime hoje = rtl::Int(DataHoraServidor());
    DataInicialEd.SetDate(hoje - 60);
    DataFinalEd.SetDate(hoje);
    cxDataInicial.SetDate(hoje);
    cxDataFinal.SetDate(hoje);
    vLimpaMemo = true;
    btnIgnorarImportacao.SetVisible(!cbExibiDocumentosImportacaoXmllgnorada.Checked());
    btnDesfazerIgnorarImportacao.SetVisible(cbExibiDocumentosImportacaoXmllgnorada.Checked());
    ComboCampo.SetItemIndex(0);
    Word_Search.SetWidth(280);
    Q_ConfigVelta.Close();
    Q_ConfigVelta.Open();
    vCalculoFaturamento =
        Q_ConfigVelta.IsEmpty() ? "" : Q_ConfigVelta.FieldByName("CALCULO_FATURAMENTO").AsString();
    LeLegenda();
    // A company already set, by an earlier showing for instance, is kept; only 0 is replaced by
    // the current company, and it stays 0 when there is none.
    if (codigo_empresa == 0) {
        const rtl::Variant e = EmpresaAtual();
        codigo_empresa = e.IsNull() ? 0 : e.AsFloat();
    }
    // The companies the user may see, and "<Todas>".
    Q_Empresa.Close();
    Q_Empresa.Open();
    empresasLista.clear();
    Combo_Empresa.Items().Clear();
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
        // Codes and names are added in the same pass, so a position in the combo's items matches
        // the same position in empresasLista. Anything that reorders one must reorder the other.
        empresasLista.push_back(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
        Combo_Empresa.Items().Add(Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString());
    }
    SelecionaEmpresa(codigo_empresa);
    Q_NotaEntradaParametro.Close();
    Q_NotaEntradaParametro.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    Q_NotaEntradaParametro.Open();
    // Without a parameter row for the company, the console counts as not used.
    const bool console =
        !Q_NotaEntradaParametro.IsEmpty() &&
        Q_NotaEntradaParametro.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA").AsString() == "1";
    ChkAgAnalise.SetVisible(console);
    ChkAnalisado.SetVisible(console);
    // "* Fechadas" after the two boxes of the console, or in their place.
    CkbFechadas.SetLeft(console ? ChkAnalisado.Left() + ChkAnalisado.Left() - ChkAgAnalise.Left()
                                : ChkAgAnalise.Left());
    ParametrosLista(false, false, 0);
    // Reads one column of the company's sales parameters as a whole number; a null value gives 0,
    // so an unset option counts as off.
    const auto parametro = [&](const char* coluna) {
        const rtl::Variant v = RetornaValorCampo("VELTA_VEN.PARAMETROS", coluna, "CODIGO_EMPRESA",
                                                 "", rtl::Variant(codigo_empresa));
        return v.IsNull() ? 0 : static_cast<int>(v.AsFloat());
    };
    utiliza_nfe = parametro("UTILIZA_NFE");
    tipo_ambiente = parametro("IDENTIFICACAO_AMBIENTE_NFE");
    cxDataInicialMultiCTE.SetDate(hoje);
    cxDataFinalMultiCTE.SetDate(hoje);
    MostraAbaMultiCte();
    // The base runs only now, when the company and the list's parameters are settled. The code
    // below looks at the current invoice, so it has to stay after this call.
    TF_EntryGrid2::FormShow(Sender);
    MarcaNotaSuprimento(1);
    // The inbound flow of the company of the current invoice.
    qryFluxoEntrada.Close();
    // With no current invoice the company parameter is null, and a query that returns no row
    // leaves vFluxoEntrada empty.
    qryFluxoEntrada.ParamByName("p_codigo_empresa")
        .SetValue(Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty()
                      ? Q_Nota_Entrada.FieldByName("CODIGO_EMPRESA").Value()
                      : rtl::Variant::Null());
    qryFluxoEntrada.Open();
    vFluxoEntrada =
        qryFluxoEntrada.IsEmpty() ? "" : qryFluxoEntrada.FieldByName("fluxo_entrada").AsString();
    v_AprovacaoTituloPagar = false;
}

void TF_Nota_Entrada_Novo::AbreLista() {
    // The key is remembered because reopening loses the current row. If the invoice is no longer
    // in the list, Locate finds nothing and the cursor stays where the opening left it.
    const rtl::Variant atual = Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty()
                                   ? Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()
                                   : rtl::Variant::Null();
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.Open();
    if (!atual.IsNull())
        Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", atual);
}

bool TF_Nota_Entrada_Novo::PosicionaNota(double sequencial) {
    // An invoice already listed is only located, and the list keeps its filters. Otherwise the
    // list is left showing that single invoice, and the result is false if even that query does
    // not find it.
    if (Q_Nota_Entrada.Active() &&
        Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(sequencial)))
        return true;
    // Not among the listed ones: that invoice alone, whatever its period
    // and situation.
    Q_Nota_Entrada.Close();
    ParametrosLista(true, true, sequencial);
    Q_Nota_Entrada.Open();
    return Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(sequencial));
}

void TF_Nota_Entrada_Novo::B_NovoClick(Component*) {
    if (RecusaSemEmpresa())
        return;
    // Must come before NovoRegistro: the insert it starts stamps CODIGO_EMPRESA from
    // codigo_empresa in Q_Nota_EntradaAfterInsert.
    if (!empresasLista.empty())
        codigo_empresa = EmpresaSelecionada();
    TF_Nota_Entrada_Detalhe_Novo& d = *F_Nota_Entrada_Detalhe_Novo;
    // The same header instance serves new and existing invoices, and B_AlteraClick disables
    // DBDateEdit1, so the fields are enabled again here.
    for (Control* c :
         std::initializer_list<Control*>{&d.DBEdit31, &d.DBDateEdit1, &d.dbDataEmissao})
        c->SetEnabled(true);
    d.NovoRegistro(Q_Nota_Entrada);
    AbreLista();
}

void TF_Nota_Entrada_Novo::B_AlteraClick(Component* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    TF_Nota_Entrada_Detalhe_Novo& d = *F_Nota_Entrada_Detalhe_Novo;
    d.DBDateEdit1.SetEnabled(false);
    d.PageControl1.SetActivePage(&d.TabSheetItens);
    const db::Field& devolucao = Q_Nota_Entrada.FieldByName("DEVOLUCAO");
    // A null DEVOLUCAO is treated as 0, the value a new invoice starts with.
    d.HabilitaFornecedorOuCliente(devolucao.IsNull() ? 0 : devolucao.AsFloat());
    d.AlteraRegistro(Q_Nota_Entrada);
    AbreLista();
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(Component* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty())
        F_Nota_Entrada_Detalhe_Novo->ExcluiRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::Dataset& d) {
    d.FieldByName("TIPO_FRETE").SetAsString("C");
    // The amounts start at zero rather than null, since a null operand would make any SQL sum of
    // these columns null.
    for (const char* c :
         {"TOTAL_PRODUTOS", "VALOR_SERVICO", "VALOR_TOTAL", "SUBSTITUICAO_ICMS", "FRETE",
          "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_RESSARCIMENTO"})
        d.FieldByName(c).SetAsFloat(0);
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA"));
    d.FieldByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    // Runs after the key and company are set, and before the fixed values below, which therefore
    // win over anything it puts in the same fields.
    CompletaNovaNota(d);
    d.FieldByName("SITUACAO").SetAsString("A");
    d.FieldByName("SITUACAO_NOTA").SetAsString("A");
    d.FieldByName("DESCRICAO_SITUACAO").SetAsString("ABERTA");
    d.FieldByName("ORIGEM").SetAsString("M");
    d.FieldByName("DEVOLUCAO").SetAsFloat(0);
    d.FieldByName("IMPORTADA").SetAsFloat(0);
    d.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").SetAsString("NE");
    d.FieldByName("RATEIO_MANUAL").SetAsFloat(0);
    // The cast cuts off the time of day, so 45000.75 is stored as 45000, a plain date.
    d.FieldByName("DATA_ENTRADA")
        .SetAsFloat(static_cast<double>(static_cast<long long>(DataHoraServidor())));
    if (F_Nota_Entrada_Detalhe_Novo != nullptr)
        F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(0);
}

// Does not return to its caller: Abort raises a silent exception once the message is closed, which
// inside a BeforePost handler also stops the post.
void TF_Nota_Entrada_Novo::Recusa(const std::string& mensagem) {
    MessageBox(mensagem, kAtencao, MB_OK | MB_ICONWARNING);
    rtl::Abort();
}

// Inside the save's transaction, under the table lock held until the commit:
// an own NF-e takes the company's next NF-e number; an own return under the
// company's numbering takes 1 + the highest number of its species and
// series, unless the person typed another.
void TF_Nota_Entrada_Novo::NumeraDocumentoProprio(db::Dataset& d) {
    // A flag is on only when it is exactly 1; null counts as off.
    const auto flag = [&](const char* coluna) {
        const db::Field& f = d.FieldByName(coluna);
        return !f.IsNull() && f.AsFloat() == 1;
    };
    if (!flag("IMPRIME_NOTA"))
        return;
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    const bool devolucao = flag("DEVOLUCAO");
    if (utiliza_nfe == 1) {
        framework::DataBase().ExecSQL("LOCK TABLE VELTA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
        // The rural-producer mark wins over the return: a return with the mark is numbered as
        // "NEP", one without it as "DS", and any other invoice as "NE".
        p.CreateParam("TIPO_NOTA")
            .SetAsString(cabecalho != nullptr && cabecalho->vNFE_Produtor_Rural == 1 ? "NEP"
                         : devolucao                                                 ? "DS"
                                                                                     : "NE");
        const auto linha = framework::FirstRow(
            "SELECT /*PRG #1753*/ VELTA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,:TIPO_NOTA) "
            "NUMERO_NOTA FROM DUAL",
            p);
        if (linha)
            d.FieldByName("NOTA_ENTRADA").SetValue(linha->Field("NUMERO_NOTA"));
        d.FieldByName("ORIGEM").SetAsString("D");
        // Ends here so that a number given by the NF-e function is not replaced by the return
        // numbering below.
        return;
    }
    // The header is tested for null before its parameters are read, so the order of these
    // conditions matters. Without the company's numbering the typed number stands.
    if (!devolucao || cabecalho == nullptr || cabecalho->Q_Parametros.IsEmpty() ||
        cabecalho->Q_Parametros.FieldByName("CONTROLA_NUMERACAO_NOTA").AsString() != "1")
        return;
    const db::Field& numero = d.FieldByName("NOTA_ENTRADA");
    // A number equal to the proposed one was not chosen by the person, so it is worked out again.
    // With 121 proposed, an untouched 121 may become 123 if others were saved meanwhile, while a
    // typed 500 is kept and no lock is taken.
    if (!numero.IsNull() && numero.AsFloat() != cabecalho->numero_proposto)
        return;
    // The lock has to come before the highest number is read. If that is 120, this save takes 121;
    // a second session waits here until the commit, then reads 121 and takes 122.
    framework::DataBase().ExecSQL("LOCK TABLE VELTA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
    d.FieldByName("NOTA_ENTRADA")
        .SetAsFloat(cabecalho->ProximoNumeroDevolucao(d.FieldByName("CODIGO_EMPRESA").Value(),
                                                      d.FieldByName("ESPECIE").AsString(),
                                                      d.FieldByName("SERIE").AsString()));
    d.FieldByName("ORIGEM").SetAsString("D");
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Novo)
