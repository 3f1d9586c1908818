// The "Documentos" button of the kit console: every companion paper of the
// selected invoices' shipment. The titles of a PlugBoleto account go to
// that service; otherwise the trade bills of the notes whose collection is
// of kind "CA" (the library's own layout, or a client layout reached by
// name), then, for an authorised selection, the bank slips of the other
// notes, the voucher of a goods return settled as credit, the invoices of
// the load's clients whose signed stubs are still missing and the pallet
// voucher. On the CT-e and MDF-e pages the button opens the document-model
// print screen of the selected CT-e. "Certificados" opens the certificate
// and guide dialog for each invoice of an authorised selection.

#include <string>

#include "edoc/kit/GeradorBoletos.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_DocumentosRelatorios.h"
#include "framework/documents/U_eDocImpressaoDocumentos.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "framework/global/SqlDuplicatas.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The client layouts of trade bills this console prints by name; each is
// looked up under this exact name.
constexpr const char* kDuplicatasPorNome[] = {"EX_EDOC_IMPRESSAO_DUPLICATA_SINCLOVE",
                                              "EX_EDOC_IMPRESSAO_DUPLICATA_LOMBERICA",
                                              "EX_IMPRESSAO_DUPLICATA_SINCLOVE"};

void Reabre(db::Query& q) {
    q.Close();
    q.Open();
}

bool TemLinhas(db::Query& q) {
    Reabre(q);
    return !q.IsEmpty();
}

const char* const kVoucher =
    "SELECT /*PRG# 9038*/ B.ID_BOLETIM_OCORRENCIA_DEV, NE.NOTA_ENTRADA NUMERO_NOTA_ENTRADA,\n"
    "       NE.SERIE SERIE_NOTA_ENTRADA, NS.NOTA_SAIDA NUMERO_NOTA_SAIDA, NS.SERIE "
    "SERIE_NOTA_SAIDA,\n"
    "       B.VALOR_TOTAL, B.SEQUENCIAL_NOTA_ENTRADA\n"
    "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "  JOIN VELTA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = B.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTAFISCAL\n"
    "   AND B.OPCAO_DEVOLUCAO = 'C'\n"
    "   AND NVL(B.VOUCHER_UTILIZADO, 0) = 0\n"
    " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV";

// The notes of the load's clients, not cancelled, whose signed stub has not
// come back some days after they left; notes without order only when not
// of origin "A".
const char* const kCanhotosPendentes =
    "SELECT /*PRG# 9038*/ C.CGC CNPJ_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, N.NOTA_SAIDA,\n"
    "       N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL,\n"
    "       CASE WHEN N.SEQUENCIAL_PEDIDO IS NULL THEN N.PLACA_VEICULO ELSE R.PLACA_VEICULO END "
    "PLACA_VEICULO,\n"
    "       N.SEQUENCIAL_ROMANEIO, N.SITUACAO, NF.CHAVE_ACESSO CODBARRA,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, REP.CODIGO_REPRESENTANTE, REP.FANTASIA "
    "RAZAO_SOCIAL,\n"
    "       USER USUARIO\n"
    "  FROM VELTA_MAT.NOTA_SAIDA N\n"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  JOIN VELTA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN VELTA_FIN.REPRESENTANTE REP\n"
    "    ON REP.SEQUENCIAL_REPRESENTANTE = P.SEQUENCIAL_REPRESENTANTE\n"
    " WHERE NVL(N.SITUACAO, 'G') <> 'C'\n"
    "   AND N.CODIGO_CLIENTE IN\n"
    "       (SELECT N2.CODIGO_CLIENTE FROM VELTA_MAT.NOTA_SAIDA N2\n"
    "         WHERE N2.SEQUENCIAL_ROMANEIO IN\n"
    "               (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 14))\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA_CANHOTO SC\n"
    "                    WHERE SC.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "                      AND SC.NUMERO_CANHOTO IS NOT NULL)\n"
    "   AND N.DATA_SAIDA <= SYSDATE - NVL(PV.CANHOTO_PENDENTE_DIAS, 0)\n"
    "   AND PV.IMPRIME_CANHOTO_PENDENTE_FAT = 1\n"
    "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS EP)\n"
    "   AND (N.SEQUENCIAL_PEDIDO IS NOT NULL OR NVL(N.ORIGEM, ' ') <> 'A')\n"
    " ORDER BY C.RAZAO_SOCIAL, N.DATA_EMISSAO, N.NOTA_SAIDA";

}  // namespace

void TF_eDoc_Nativo::montarConsultasDocumentos() {
    Q_Impressao_Duplicata.SQL().SetText(framework::SqlDuplicata(false));
    Q_Impressao_Duplicata_MetodoC.SQL().SetText(framework::SqlDuplicata(true));
    Q_Duplicata_Marchant.SQL().SetText(framework::SqlDuplicataMarchant());
    Q_DuplicataSemTitulo.SQL().SetText(framework::SqlDuplicataSemTitulo());
    Q_VerificaMarchant.SQL().SetText(
        "SELECT /*PRG# 9038*/ COUNT(1) QUANTIDADE FROM VELTA_VEN.PEDIDO P\n"
        "  JOIN VELTA_FIN.REPRESENTANTE R ON R.SEQUENCIAL_REPRESENTANTE = "
        "P.SEQUENCIAL_REPRESENTANTE\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.ID_TIPO_COMISSAO = 3");
    QVoucher.SQL().SetText(kVoucher);
    Q_Relatorio.SQL().SetText(kCanhotosPendentes);
    Q_ValePallet.SQL().SetText(edoc_documentos::SqlValePallet());
    btnDocumentos.OnClick = Bind(this, &TF_eDoc_Nativo::btnDocumentosClick);
    btnDocumentosPy.OnClick = Bind(this, &TF_eDoc_Nativo::btnDocumentosClick);
    btnComprovante.OnClick = Bind(this, &TF_eDoc_Nativo::btnComprovanteClick);
    btnComprovantePy.OnClick = Bind(this, &TF_eDoc_Nativo::btnComprovanteClick);
    BtnCertificados.OnClick = Bind(this, &TF_eDoc_Nativo::BtnCertificadosClick);
}

void TF_eDoc_Nativo::BtnCertificadosClick(Component* /*Sender*/) {
    db::Query& selecao = *selecionarNFe();
    if (!verificaSelecaoAutorizada(selecao))
        return;
    ImprimeCertificadosSelecao(*this, selecao);
}

void TF_eDoc_Nativo::documentosCTe() {
    LimpaClausulaIn(16);
    db::Query& selecao = *selecionarCTe();
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            InsereClausulaIn(16, selecao.FieldByName("ID_CTE").Value());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // The ids inserted so far are the ones the screen shows.
    }
    F_eDocImpressaoDocumentos = Create<TF_eDocImpressaoDocumentos>(this);
    struct Libera {
        ~Libera() { Free(F_eDocImpressaoDocumentos); }
    } libera;
    F_eDocImpressaoDocumentos->ShowModal();
}

bool TF_eDoc_Nativo::imprimirDuplicatasDocumentos(double empresa) {
    const std::string layout =
        rtl::UpperCase(rtl::Trim(rtl::VarToStr(ValorConfiguracao("imprime_duplicata"))));
    if (layout.empty())
        return true;
    if (layout == "PADRAO") {
        if (const TVisualizadorDuplicatas& visualizar = VisualizadorDuplicatas())
            visualizar(empresa);
        return true;
    }
    for (const char* nome : kDuplicatasPorNome) {
        if (layout != nome)
            continue;
        // The routine reaches this console through its global instance.
        TF_eDoc_Nativo* anterior = F_eDoc_Nativo;
        F_eDoc_Nativo = this;
        struct Restaura {
            TF_eDoc_Nativo* anterior;
            ~Restaura() { F_eDoc_Nativo = anterior; }
        } restaura{anterior};
        ImprimePorNome(TLocalImpressao::Duplicata, nome, &F_eDoc_Nativo);
        return true;
    }
    MessageDlg("Layout de Duplicata (" +
                   rtl::Trim(rtl::VarToStr(ValorConfiguracao("imprime_duplicata"))) +
                   ") não homologado para o eDoc! Verifique os parametros de configuração do "
                   "sistema.",
               MsgDlgType::mtWarning, mbOK);
    return false;
}

void TF_eDoc_Nativo::btnDocumentosClick(Component* /*Sender*/) {
    if (telaCTeAtiva() || telaMDFeAtiva()) {
        habilitarBotoesEdoc(false, false);
        struct Reabilita {
            TF_eDoc_Nativo& f;
            ~Reabilita() { f.habilitarBotoesEdoc(true, false); }
        } reabilita{*this};
        documentosCTe();
        return;
    }
    // The invoices of the selection (key 7) decide the slips' engine.
    LimpaClausulaIn(7);
    db::Query* selecao = selecionarNFe();
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        InsereClausulaIn(7, selecao->FieldByName("ID_NOTA_FISCAL").Value());
    std::string tipo;
    retornaTipoRemessa(tipo);
    Q_ParametrosPlugBoleto.Close();
    if (remessaPlugBoleto(tipo)) {
        gerarBoletosPlugBoleto();
        LimpaClausulaIn(7);
        return;
    }
    if (tipo != "SM") {
        LimpaClausulaIn(7);
        return;
    }
    habilitarBotoesEdoc(false, false);
    struct Encerra {
        TF_eDoc_Nativo& f;
        ~Encerra() {
            for (int chave : {7, 8, 9})
                LimpaClausulaIn(chave);
            f.Q_Documentos_Financeiros.Close();
            f.Q_VerificaMarchant.Close();
            f.habilitarBotoesEdoc(true, false);
        }
    } encerra{*this};

    // The trade-bill query of the newest note's load.
    Reabre(Q_Documentos_Financeiros);
    db::Query& notas = Q_Documentos_Financeiros;
    const double empresa = notas.IsEmpty() ? 0 : notas.FieldByName("CODIGO_EMPRESA").AsFloat();
    if (!notas.IsEmpty()) {
        const std::string ramo = RamoAtividadeEmpresa(empresa);
        if (ramo != "FRIG" && ramo != "SOAP") {
            sql_impressao_duplicata = Q_Impressao_Duplicata.SQL().Text();
        } else if (notas.FieldByName("MARCHANT").AsFloat() > 0 ||
                   notas.FieldByName("DISTRIBUIR").AsString() == "C") {
            sql_impressao_duplicata = Q_Duplicata_Marchant.SQL().Text();
        } else {
            sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC.SQL().Text();
            Q_VerificaMarchant.Close();
            Q_VerificaMarchant.ParamByName("SEQUENCIAL_ROMANEIO")
                .SetValue(notas.FieldByName("SEQUENCIAL_ROMANEIO").Value());
            Q_VerificaMarchant.Open();
            if (Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() > 0)
                sql_impressao_duplicata = Q_DuplicataSemTitulo.SQL().Text();
        }
    }
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        const bool duplicata = notas.FieldByName("DUPLICATA").AsString() == "S";
        InsereClausulaIn(duplicata ? 8 : 9, notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        (duplicata ? duplicatas : boletos) = true;
    }
    if (duplicatas && !imprimirDuplicatasDocumentos(empresa))
        return;

    selecao = selecionarNFe();
    if (!verificaSelecaoAutorizada(*selecao))
        return;
    if (boletos) {
        if (titulosNotasBaixados()) {
            MessageDlg(
                "Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                "feito direto no programa de Títulos a Receber.",
                MsgDlgType::mtWarning, mbOK);
        } else if (validarContasBoletos()) {
            if (const TGeradorBoletos& gerar = GeradorBoletos())
                gerar(empresa, TOperacaoBoletoEdoc::opVisualizar, false);
        }
    }
    // The voucher and the pallet voucher of the selection's last invoice.
    selecao->Last();
    const rtl::Variant ultima =
        selecao->IsEmpty() ? rtl::Variant() : selecao->FieldByName("ID_NOTA_FISCAL").Value();
    QVoucher.Close();
    QVoucher.ParamByName("ID_NOTAFISCAL").SetValue(ultima);
    QVoucher.Open();
    if (!QVoucher.IsEmpty())
        edoc_documentos::VisualizaVoucher(QVoucher);
    QVoucher.Close();
    for (int chave : {7, 8, 9})
        LimpaClausulaIn(chave);
    try {
        if (TemLinhas(Q_Relatorio))
            edoc_documentos::VisualizaCanhotosPendentes(Q_Relatorio);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // The pending-stubs report is an aid: its failure stops nothing.
    }
    Q_Relatorio.Close();
    visualizarValePallet(ultima);
}

void TF_eDoc_Nativo::visualizarValePallet(const rtl::Variant& id_nota_fiscal) {
    edoc_documentos::VisualizaValePalletDaNota(Q_ValePallet, id_nota_fiscal);
}
