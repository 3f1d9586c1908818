// Service invoices in the kit console: the NFS-e entry from billing, the
// selection of the marked invoices and the RPS text of one invoice (the
// generic layout of the document server's TecnoNFSe standard, or Birigui's
// own layout with its instalments and service items), stored with the
// invoice.

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Closes a query however the build leaves.
struct Fecha {
    db::Query& q;
    ~Fecha() { q.Close(); }
};

void AbreNota(db::Query& q, int id_nota) {
    q.Close();
    q.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota);
}

}  // namespace

bool TF_eDoc_Nativo::telaNFSeAtiva() {
    return TabSheetNFSe.TabVisible() && PageControl1.ActivePage() == &TabSheetNFSe;
}

void TF_eDoc_Nativo::gerenciarNFSe(int id_nota_fiscal) {
    // The console frees itself however the entry ends.
    struct Fim {
        TF_eDoc_Nativo& c;
        ~Fim() { c.encerrar(); }
    } fim{*this};
    for (TabSheet* t : {&TabSheetMDFe, &TabSheetCTe, &TabSheetOrdemCompra, &TabSheetRomaneio,
                        &TabSheetViagem, &TabSheetNFe, &TabSheetDFe})
        t->SetTabVisible(false);
    TabSheetNFSe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetNFSe);
    exibirComando(btnExportaRomaneioExcel, false);
    exibirComando(btnComprovante, false);

    Q_NFSe.Close();
    Q_NFSe.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota_fiscal);
    Q_NFSe.Open();
    Panel4.SetVisible(true);
    if (Q_NFSe.IsEmpty()) {
        MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", MsgDlgType::mtWarning,
                   mbOK);
        return;
    }
    const double empresa = empresaAtiva();
    parametrosEmpresa(empresa);
    VerificaVencimentoCertificado("nfse");
    carregarMotivosContingencia(
        Q_Parametros.IsEmpty() ? std::string()
                               : Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());

    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto linha = framework::FirstRow(
        "SELECT /*9038*/ UTILIZA_NFE FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA",
        p);
    const bool utilizaNFe = linha && !linha->Field("UTILIZA_NFE").IsNullOrEmpty() &&
                            linha->Field("UTILIZA_NFE").AsFloat() == 1;
    if (!utilizaNFe) {
        Panel1.SetVisible(false);
        Pnl_Impressao.SetVisible(true);
        SetHeight(607 - Panel1.Height());
        BtnCancelaFormulario.SetEnabled(false);
    } else {
        Panel1.SetVisible(true);
        Pnl_Impressao.SetVisible(false);
        SetHeight(600);
    }
    exibirConsole();
}

db::Query* TF_eDoc_Nativo::selecionarNFSe() {
    db::Database& base = framework::DataBase();
    {
        db::Database::Savepoint unidade(base);
        LimpaClausulaIn(1);
        GridColumn* sel = cxGridNFSeDBTb.ColumnByFieldName("SEL");
        GridColumn* id = cxGridNFSeDBTb.ColumnByFieldName("ID_NOTA_FISCAL");
        if (Q_NFSe.Active() && sel != nullptr && id != nullptr) {
            const int linhas = cxGridNFSeDBTb.RecordCount();
            for (int registro = 0; registro < linhas; ++registro) {
                if (rtl::VarToStr(cxGridNFSeDBTb.Value(registro, *sel)) != "1")
                    continue;
                InsereClausulaIn(
                    1, rtl::StrToFloat(rtl::VarToStr(cxGridNFSeDBTb.Value(registro, *id))));
            }
        }
        unidade.Keep();
    }
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

void TF_eDoc_Nativo::incluirImpressoraTX2(TNFe& rNFe) {
    std::string linha;
    if (Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty()) {
        const rtl::Variant uso =
            Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").Value();
        const double valor = uso.IsNullOrEmpty() ? 0 : uso.AsFloat();
        if (valor != 0 && valor != 1)
            linha = "IMPRESSORA=" + Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString();
    }
    if (!rtl::Trim(linha).empty())
        rNFe.NFe->Add(linha);
}

void TF_eDoc_Nativo::gravarArquivoTX2(TNFe& rNFe) {
    try {
        db::Params p;
        p.CreateParam("tx2").SetAsString(rNFe.NFe->Text());
        p.CreateParam("id_nota_fiscal").SetAsInteger(rNFe.id_nota);
        framework::Execute(
            " update velta_nfe.nota_fiscal \n"
            "    set arquivo_tx2 = :tx2 \n"
            "  where id_nota_fiscal = :id_nota_fiscal \n",
            p);
    } catch (const std::exception&) {
        // The stored copy is a convenience: the send goes on without it.
    }
}

void TF_eDoc_Nativo::incluirEmailTX2NFSe(TNFe& rNFe) {
    std::string destinatario, numero, transportadora;
    buscarEmailsNFe(rNFe.id_nota, destinatario, numero, transportadora);
    // The server's NFS-e layouts separate addresses with ";".
    for (std::string* lista : {&destinatario, &transportadora})
        for (char& c : *lista)
            if (c == ',')
                c = ';';
    rtl::TStringList& lista = *rNFe.NFe;
    if (!destinatario.empty() && !transportadora.empty()) {
        lista.Add("EmailDestinatario=" + destinatario);
        lista.Add("EmailCCo=" + transportadora);
    } else if (!destinatario.empty() || !transportadora.empty()) {
        lista.Add("EmailDestinatario=" + (destinatario.empty() ? transportadora : destinatario));
    } else {
        return;
    }
    lista.Add("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : " + numero);
    lista.Add("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

void TF_eDoc_Nativo::gerarNFSe(TNFe& rNFe) {
    rNFe.NFe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& lista = *rNFe.NFe;
    lista.Add("INCLUIRRPS");
    const int id = rNFe.id_nota;

    AbreNota(Q_DadosImpressaoNFSe, id);
    Q_DadosImpressaoNFSe.Open();
    rtl::Variant dados = rtl::Variant::Null();
    if (!Q_DadosImpressaoNFSe.IsEmpty())
        dados = Q_DadosImpressaoNFSe.FieldByName("DADOSIMPRESSAO").Value();
    Q_DadosImpressaoNFSe.Close();

    const std::string cidade =
        Q_Parametros.Active() && !Q_Parametros.IsEmpty()
            ? rtl::UpperCase(rtl::Trim(Q_Parametros.FieldByName("CIDADE").AsString()))
            : std::string();
    if (cidade != "BIRIGUI") {
        AbreNota(Q_TagsNFSe, id);
        // Without printing data the text still carries the observation.
        if (dados.IsNull())
            Q_TagsNFSe.ParamByName("DADOS_IMPRESSAO").SetAsString(" ");
        else
            Q_TagsNFSe.ParamByName("DADOS_IMPRESSAO").SetAsString(rtl::VarToStr(dados));
        Q_TagsNFSe.Open();
        Fecha fecha{Q_TagsNFSe};
        if (Q_TagsNFSe.IsEmpty())
            throw rtl::Exception("Atenção! A NFS-e " + std::to_string(id) +
                                 " não tem serviços para o RPS!");
        incluirCamposTX2(lista, Q_TagsNFSe);
        incluirImpressoraTX2(rNFe);
        incluirEmailTX2NFSe(rNFe);
        lista.Add("SALVARRPS");
    } else {
        AbreNota(Q_TagsNFSeBirigui, id);
        if (dados.IsNull())
            Q_TagsNFSeBirigui.ParamByName("DADOS_IMPRESSAO").SetValue(rtl::Variant::Null());
        else
            Q_TagsNFSeBirigui.ParamByName("DADOS_IMPRESSAO").SetAsString(rtl::VarToStr(dados));
        Q_TagsNFSeBirigui.Open();
        {
            Fecha fecha{Q_TagsNFSeBirigui};
            if (Q_TagsNFSeBirigui.IsEmpty())
                throw rtl::Exception("Atenção! A NFS-e " + std::to_string(id) +
                                     " não tem serviços para o RPS!");
            incluirCamposTX2(lista, Q_TagsNFSeBirigui);
        }
        incluirImpressoraTX2(rNFe);
        lista.Add("SALVARRPS");

        AbreNota(Q_FaturaNFSe, id);
        Q_FaturaNFSe.Open();
        {
            Fecha fecha{Q_FaturaNFSe};
            if (!Q_FaturaNFSe.IsEmpty() && Q_FaturaNFSe.FieldByName("CONT").AsInteger() > 1) {
                for (; !Q_FaturaNFSe.Eof(); Q_FaturaNFSe.Next()) {
                    lista.Add("INCLUIRFATURA");
                    lista.Add("NumFatura=" + Q_FaturaNFSe.FieldByName("NUMERO_TITULO").AsString());
                    lista.Add("VencimentoFatura=" +
                              Q_FaturaNFSe.FieldByName("DATA_VENCIMENTO").AsString());
                    lista.Add("ValorFatura=" + Q_FaturaNFSe.FieldByName("VALOR").AsString());
                    lista.Add("SALVARFATURA");
                }
            }
        }

        AbreNota(Q_ItensNFSeBirigui, id);
        Q_ItensNFSeBirigui.Open();
        {
            Fecha fecha{Q_ItensNFSeBirigui};
            for (; !Q_ItensNFSeBirigui.Eof(); Q_ItensNFSeBirigui.Next()) {
                lista.Add("INCLUIRSERVICO");
                incluirCamposTX2(lista, Q_ItensNFSeBirigui);
                lista.Add("SALVARSERVICO");
            }
        }
        incluirEmailTX2NFSe(rNFe);
    }
    gravarArquivoTX2(rNFe);
}
