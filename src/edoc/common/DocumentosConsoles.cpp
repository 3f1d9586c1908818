// The companion papers of the selected invoices both consoles print from
// their "Documentos" button.

#include "edoc/common/DocumentosConsoles.h"

#include "edoc/kit/GeradorBoletos.h"
#include "edoc/kit/U_eDoc_Nativo_DocumentosRelatorios.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlDuplicatas.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The client layouts of trade bills the consoles print by name; each is
// looked up under this exact name.
constexpr const char* kDuplicatasPorNome[] = {"EX_EDOC_IMPRESSAO_DUPLICATA_SINCLOVE",
                                              "EX_EDOC_IMPRESSAO_DUPLICATA_LOMBERICA",
                                              "EX_IMPRESSAO_DUPLICATA_SINCLOVE"};

void Reabre(db::Query& q) {
    q.Close();
    q.Open();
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

// The trade-bill query of the newest note's load: the company's activity,
// the load's marchant orders and distribution decide.
std::string SqlDuplicataDaCarga(db::Query& notas, db::Query& verificaMarchant, double empresa) {
    const std::string ramo = RamoAtividadeEmpresa(empresa);
    if (ramo != "FRIG" && ramo != "SOAP")
        return framework::SqlDuplicata(false);
    if (notas.FieldByName("MARCHANT").AsFloat() > 0 ||
        notas.FieldByName("DISTRIBUIR").AsString() == "C")
        return framework::SqlDuplicataMarchant();
    verificaMarchant.Close();
    verificaMarchant.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(notas.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    verificaMarchant.Open();
    const bool comissao3 = verificaMarchant.FieldByName("QUANTIDADE").AsFloat() > 0;
    verificaMarchant.Close();
    return comissao3 ? framework::SqlDuplicataSemTitulo() : framework::SqlDuplicata(true);
}

}  // namespace

void MontarConsultasDocumentos(ConsultasDocumentosConsole& c) {
    c.verificaMarchant.SQL().SetText(
        "SELECT /*PRG# 9038*/ COUNT(1) QUANTIDADE FROM VELTA_VEN.PEDIDO P\n"
        "  JOIN VELTA_FIN.REPRESENTANTE R ON R.SEQUENCIAL_REPRESENTANTE = "
        "P.SEQUENCIAL_REPRESENTANTE\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.ID_TIPO_COMISSAO = 3");
    c.voucher.SQL().SetText(kVoucher);
    c.canhotosPendentes.SQL().SetText(kCanhotosPendentes);
}

bool ImprimirDuplicatasConfiguradas(double empresa,
                                    const std::function<void(const char*)>& imprimirPorNome,
                                    bool layoutEmMaiusculas) {
    const std::string configurado =
        rtl::Trim(rtl::VarToStr(ValorConfiguracao("imprime_duplicata")));
    const std::string layout = rtl::UpperCase(configurado);
    if (layout.empty())
        return true;
    if (layout == "PADRAO") {
        if (const TVisualizadorDuplicatas& visualizar = VisualizadorDuplicatas())
            visualizar(empresa);
        return true;
    }
    for (const char* nome : kDuplicatasPorNome)
        if (layout == nome) {
            imprimirPorNome(nome);
            return true;
        }
    MessageDlg("Layout de Duplicata (" + (layoutEmMaiusculas ? layout : configurado) +
                   ") não homologado para o eDoc! Verifique os parametros de configuração do "
                   "sistema.",
               MsgDlgType::mtWarning, mbOK);
    return false;
}

void ImprimirDocumentosNotas(ConsultasDocumentosConsole& c, const AcoesDocumentosConsole& a) {
    // The invoices of the selection (key 7) decide the slips' engine.
    LimpaClausulaIn(7);
    db::Query* selecao = &a.selecionarNFe();
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (!a.filtrarDevolucoes || NotaEntraNosBoletos(*selecao))
            InsereClausulaIn(7, selecao->FieldByName("ID_NOTA_FISCAL").Value());
    const std::string tipo = TipoRemessaContaPadrao(c.boletos);
    c.boletos.parametrosPlugBoleto.Close();
    if (RemessaPlugBoleto(tipo)) {
        GerarBoletosPlugBoleto(c.boletos);
        LimpaClausulaIn(7);
        return;
    }
    if (tipo != "SM") {
        LimpaClausulaIn(7);
        return;
    }
    a.habilitarBotoes(false);
    struct Encerra {
        ConsultasDocumentosConsole& c;
        const AcoesDocumentosConsole& a;
        ~Encerra() {
            for (int chave : {7, 8, 9})
                LimpaClausulaIn(chave);
            c.boletos.documentosFinanceiros.Close();
            c.verificaMarchant.Close();
            c.voucher.Close();
            c.canhotosPendentes.Close();
            a.habilitarBotoes(true);
        }
    } encerra{c, a};

    db::Query& notas = c.boletos.documentosFinanceiros;
    Reabre(notas);
    const double empresa = notas.IsEmpty() ? 0 : notas.FieldByName("CODIGO_EMPRESA").AsFloat();
    if (!notas.IsEmpty())
        c.sqlImpressaoDuplicata = SqlDuplicataDaCarga(notas, c.verificaMarchant, empresa);
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletos = false;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        const bool duplicata = notas.FieldByName("DUPLICATA").AsString() == "S";
        InsereClausulaIn(duplicata ? 8 : 9, notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        (duplicata ? duplicatas : boletos) = true;
    }
    if (duplicatas &&
        !ImprimirDuplicatasConfiguradas(empresa, a.imprimirDuplicataPorNome, a.layoutEmMaiusculas))
        return;

    selecao = &a.selecionarNFe();
    if (!a.selecaoAutorizada(*selecao))
        return;
    if (boletos) {
        if (TitulosNotasBaixados()) {
            MessageDlg(
                "Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                "feito direto no programa de Títulos a Receber.",
                MsgDlgType::mtWarning, mbOK);
        } else if (ContasBoletosHomologadas()) {
            if (const TGeradorBoletos& gerar = GeradorBoletos())
                gerar(empresa, TOperacaoBoletoEdoc::opVisualizar, false);
        }
    }
    // The voucher and the pallet voucher of one invoice of the selection.
    if (a.primeiraNota)
        selecao->First();
    else
        selecao->Last();
    const rtl::Variant nota =
        selecao->IsEmpty() ? rtl::Variant() : selecao->FieldByName("ID_NOTA_FISCAL").Value();
    c.voucher.Close();
    c.voucher.ParamByName("ID_NOTAFISCAL").SetValue(nota);
    c.voucher.Open();
    if (!c.voucher.IsEmpty())
        edoc_documentos::VisualizaVoucher(c.voucher);
    c.voucher.Close();
    for (int chave : {7, 8, 9})
        LimpaClausulaIn(chave);
    try {
        Reabre(c.canhotosPendentes);
        if (!c.canhotosPendentes.IsEmpty())
            edoc_documentos::VisualizaCanhotosPendentes(c.canhotosPendentes);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // The pending-stubs report is an aid: its failure stops nothing.
    }
    c.canhotosPendentes.Close();
    edoc_documentos::VisualizaValePalletDaNota(c.valePallet, nota);
}
