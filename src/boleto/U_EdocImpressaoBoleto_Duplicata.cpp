// The laser trade bill (duplicata) of the invoices in key 8: two identical
// copies per title on an A4 page, with the amount in words.

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

using namespace velta;

namespace {

const char* kSelectDuplicata =
    "SELECT /*PRG# 9070*/ E.RAZAO_SOCIAL EMPRESA, E.ENDERECO || ', ' || E.NUMERO "
    "ENDERECO_EMPRESA,\n"
    "       E.BAIRRO BAIRRO_EMPRESA,\n"
    "       E.CIDADE || '-' || E.UF || '     Fone ' || E.TELEFONE CIDADE_FONE_EMPRESA,\n"
    "       'Insc. CNPJ: ' || E.CGC || '     Insc. Est.: ' || E.INSCRICAO_ESTADUAL "
    "CNPJ_INSC_EMPRESA,\n"
    "       NS.NOTA_SAIDA NUMERO_FATURA, NS.VALOR_TOTAL VALOR_FATURA,\n"
    "       TR.NUMERO_TITULO NUMERO_DUPLICATA, %VALOR% VALOR_DUPLICATA,\n"
    "       TR.DATA_EMISSAO, TR.DATA_VENCIMENTO, TR.DESCONTO, TR.DATA_DESCONTO,\n"
    "       C.RAZAO_SOCIAL SACADO, C.ENDERECO || ', ' || C.NUMERO ENDERECO, C.CIDADE, C.UF, "
    "C.CEP,\n"
    "       C.INSCRICAO_ESTADUAL, VELTA.FORMATA_CNPJ(C.CGC) CNPJ,\n"
    "       '**' || VELTA.EXTENSO(%VALOR%) || '**' VALOR_EXTENSO, E.LOGOTIPO,\n"
    "       'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância "
    "acima que pagarei à ' || E.RAZAO_SOCIAL || '., ou à sua ordem na praça e vencimento acima "
    "indicados.' MENSAGEM,\n"
    "       NS.SEQUENCIAL_NOTA_SAIDA, TR.SEQUENCIAL_TITULO_RECEBER\n"
    "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
    "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON %RELACAO%\n"
    "  JOIN VELTA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = "
    "RT.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 8)\n"
    "   AND TR.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS)\n";

std::string Parte(const char* valor, const char* relacao) {
    std::string sql = kSelectDuplicata;
    for (const auto& [marca, texto] :
         {std::pair<std::string, std::string>{"%VALOR%", valor}, {"%RELACAO%", relacao}}) {
        for (std::size_t p = sql.find(marca); p != std::string::npos; p = sql.find(marca))
            sql.replace(p, marca.size(), texto);
    }
    return sql;
}

struct Posicao {
    double left, top, width, height;
};

}  // namespace

void TF_eDocImpressaoBoleto::MontarDuplicata() {
    Q_Duplicata.SQL().SetText(
        Parte("TR.VALOR", "RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA") + " UNION ALL\n" +
        Parte("NS.VALOR_TOTAL",
              "RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND RT.SEQUENCIAL_NOTA_SAIDA IS NULL") +
        " ORDER BY SACADO, NUMERO_FATURA, DATA_VENCIMENTO");
    ppBDEPpDuplicata = std::make_unique<report::DBPipeline>("ppBDEPpDuplicata", DS_Duplicata);
    ppRpDuplicata.Name = "ppRpDuplicata";
    ppRpDuplicata.PrinterSetup.SetPaper("A4");
    ppRpDuplicata.PrinterSetup.MarginLeft = ppRpDuplicata.PrinterSetup.MarginRight = 6.35;
    ppRpDuplicata.PrinterSetup.MarginTop = ppRpDuplicata.PrinterSetup.MarginBottom = 6.35;
    ppRpDuplicata.BindPipeline(*ppBDEPpDuplicata);
    ppRpDuplicata.DataPipeline = "ppBDEPpDuplicata";
    report::Band& detalhe = ppRpDuplicata.AddBand(report::BandKind::Detail, "ppDetailBand1", 284);
    const double largura = 197.3;
    for (int via = 0; via < 2; ++via) {
        const double y = via * 142;
        const std::string s = std::to_string(via + 1);
        auto rotulo = [&](const std::string& nome, const std::string& texto, Posicao p,
                          double tamanho = 7, bool negrito = false) {
            auto& l = detalhe.Add<report::Label>(nome + s);
            l.Caption = texto;
            l.Left = p.left;
            l.Top = y + p.top;
            l.Width = p.width;
            l.Height = p.height;
            l.Font.size = tamanho;
            l.Font.bold = negrito;
            return &l;
        };
        auto campo = [&](const std::string& nome, const std::string& dado, Posicao p,
                         const std::string& formato = {}, double tamanho = 8) {
            auto& t = detalhe.Add<report::DBText>(nome + s);
            t.DataPipeline = "ppBDEPpDuplicata";
            t.DataField = dado;
            t.DisplayFormat = formato;
            t.Left = p.left;
            t.Top = y + p.top;
            t.Width = p.width;
            t.Height = p.height;
            t.Font.size = tamanho;
            return &t;
        };
        auto caixa = [&](const std::string& nome, Posicao p) {
            auto& r = detalhe.Add<report::Shape>(nome + s);
            r.Left = p.left;
            r.Top = y + p.top;
            r.Width = p.width;
            r.Height = p.height;
        };
        caixa("shpVia", {0, 0, largura, 138});
        auto& logo = detalhe.Add<report::DBImage>("imgLogotipo" + s);
        logo.DataPipeline = "ppBDEPpDuplicata";
        logo.DataField = "LOGOTIPO";
        logo.Left = 2;
        logo.Top = y + 2;
        logo.Width = 30;
        logo.Height = 18;
        logo.Stretch = true;
        logo.MaintainAspectRatio = true;
        rotulo("lblVia", via == 0 ? "1ª Via" : "2ª Via", {170, 2, 25, 5}, 9, true);
        rotulo("lblDataEmissao", "DATA DE EMISSÃO:", {140, 8, 28, 4});
        campo("txtDataEmissao", "DATA_EMISSAO", {170, 8, 25, 4}, "dd/mm/yyyy");
        campo("txtEmpresa", "EMPRESA", {35, 2, 100, 5}, {}, 10)->Font.bold = true;
        campo("txtEnderecoEmpresa", "ENDERECO_EMPRESA", {35, 8, 100, 4});
        campo("txtBairroEmpresa", "BAIRRO_EMPRESA", {35, 12, 100, 4});
        campo("txtCidadeFoneEmpresa", "CIDADE_FONE_EMPRESA", {35, 16, 100, 4});
        campo("txtCnpjInscEmpresa", "CNPJ_INSC_EMPRESA", {35, 20, 120, 4});
        caixa("shpFatura", {2, 27, 60, 18});
        rotulo("lblFatura", "F A T U R A", {4, 28, 56, 4}, 8, true);
        rotulo("lblValorFatura", "Valor R$", {4, 33, 26, 4});
        campo("txtValorFatura", "VALOR_FATURA", {4, 38, 26, 5}, ",0.00");
        rotulo("lblNumeroFatura", "Número", {33, 33, 26, 4});
        campo("txtNumeroFatura", "NUMERO_FATURA", {33, 38, 26, 5});
        caixa("shpDuplicata", {64, 27, 70, 18});
        rotulo("lblDuplicata", "D U P L I C A T A", {66, 28, 66, 4}, 8, true);
        rotulo("lblValorDuplicata", "Valor R$", {66, 33, 30, 4});
        campo("txtValorDuplicata", "VALOR_DUPLICATA", {66, 38, 30, 5}, ",0.00");
        rotulo("lblOrdem", "N° Ordem", {99, 33, 33, 4});
        campo("txtNumeroDuplicata", "NUMERO_DUPLICATA", {99, 38, 33, 5});
        caixa("shpVencimento", {136, 27, 59, 18});
        rotulo("lblVencimento", "VENCIMENTO", {138, 28, 55, 4}, 8, true);
        campo("txtVencimento", "DATA_VENCIMENTO", {138, 36, 55, 6}, "dd/mm/yyyy", 10);
        rotulo("lblUsoInstituicao", "Para uso da Instituição Financeira", {2, 47, 70, 4});
        rotulo("lblDesconto", "Desconto de ", {2, 52, 20, 4});
        campo("txtDesconto", "DESCONTO", {22, 52, 20, 4}, ",0.00");
        rotulo("lblAte", " até ", {42, 52, 8, 4});
        campo("txtDataDesconto", "DATA_DESCONTO", {50, 52, 25, 4}, "dd/mm/yyyy");
        caixa("shpSacado", {2, 58, 193, 36});
        rotulo("lblSacado", "Nome Sacado:", {4, 59, 24, 4});
        campo("txtSacado", "SACADO", {30, 59, 160, 4});
        rotulo("lblEndereco", "Endereço:", {4, 64, 24, 4});
        campo("txtEndereco", "ENDERECO", {30, 64, 160, 4});
        rotulo("lblMunicipio", "Município:", {4, 69, 24, 4});
        campo("txtCidade", "CIDADE", {30, 69, 70, 4});
        rotulo("lblEstado", "Estado:", {104, 69, 14, 4});
        campo("txtUf", "UF", {120, 69, 10, 4});
        rotulo("lblCep", "Cep:", {134, 69, 10, 4});
        campo("txtCep", "CEP", {146, 69, 30, 4});
        rotulo("lblPraca", "Praça Pagto.:", {4, 74, 24, 4});
        campo("txtPraca", "CIDADE", {30, 74, 70, 4});
        rotulo("lblCnpj", "Insc. CNPJ N°:", {4, 79, 24, 4});
        campo("txtCnpj", "CNPJ", {30, 79, 60, 4});
        rotulo("lblInscEst", "Inscr. Est. N°:", {104, 79, 24, 4});
        campo("txtInscEst", "INSCRICAO_ESTADUAL", {130, 79, 50, 4});
        rotulo("lblValorPor", "VALOR POR", {4, 86, 22, 4}, 7, true);
        rotulo("lblExtenso", "EXTENSO", {4, 90, 22, 4}, 7, true);
        auto* extenso = campo("txtValorExtenso", "VALOR_EXTENSO", {30, 86, 160, 8});
        extenso->WordWrap = true;
        auto* mensagem = campo("txtMensagem", "MENSAGEM", {2, 97, 193, 10}, {}, 7);
        mensagem->WordWrap = true;
        rotulo("lblEmData", "Em ______/_______/_______", {4, 116, 55, 4}, 8);
        rotulo("lblDataAceite", "Data do Aceite", {14, 121, 40, 4});
        rotulo("lnAssinaturaSacado", "______________________________", {66, 116, 60, 4}, 8);
        rotulo("lblAssinaturaSacado", "Assinatura do Sacado", {76, 121, 45, 4});
        rotulo("lnAssinaturaEmitente", "______________________________", {134, 116, 60, 4}, 8);
        rotulo("lblAssinaturaEmitente", "Assinatura do emitente", {144, 121, 45, 4});
        campo("txtEmitente", "EMPRESA", {134, 126, 60, 4}, {}, 7);
    }
}

bool TF_eDocImpressaoBoleto::VisualizarDuplicatas() {
    Q_Duplicata.Close();
    Q_Duplicata.Open();
    if (Q_Duplicata.IsEmpty()) {
        Q_Duplicata.Close();
        return false;
    }
    ppRpDuplicata.DeviceType = "Screen";
    struct Fecha {
        velta::db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{Q_Duplicata};
    VisualizaRelatorio(ppRpDuplicata);
    return true;
}
