// Agronomic prescriptions of the selected notes: the missing ones issued
// by the database (the agronomist asked once), listed, and the chosen ones
// printed on the pre-printed prescription form.

#include <vector>

#include "billing/invoiced_notes/U_Receituarios.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Rotinas.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using textprint::Style;

namespace {

const char* const kInformacao = ".:: Informação ::.";

std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> linhas;
    std::string linha;
    for (char c : texto) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            linhas.push_back(linha);
            linha.clear();
        } else {
            linha += c;
        }
    }
    if (!linha.empty())
        linhas.push_back(linha);
    return linhas;
}

// The lines of a memo from `linha` on, compressed and without accents, at
// most `maximo` printed lines: a line of 126 characters or more goes on the
// next line from its 126th character.
void ImprimeMemo(textprint::TextPrinter& p, int linha, const std::string& texto, int maximo) {
    int impressas = 0;
    for (const std::string& l : Linhas(RetiraAcentos(texto))) {
        std::vector<std::string> partes{rtl::Copy(l, 1, 125)};
        if (rtl::Length(l) >= 126)
            partes.push_back(rtl::Copy(l, 126, 125));
        for (const std::string& parte : partes) {
            if (impressas == maximo)
                return;
            p.ImpF(linha + impressas, 5, parte, Style::comp17);
            ++impressas;
        }
    }
}

}  // namespace

void TF_Nota_Faturada::b_receituarioClick(Component*) {
    if (F_Receituarios == nullptr)
        return;
    F_Receituarios->Q_ReceituarioB.Close();
    LimpaClausulaIn(1);
    if (DBGrid1.SelectedRows().empty() || !DBGrid1.CurrentRowSelected()) {
        MessageBox("ATENÇÃO: É necessário selecionar a(s) nota(s) !", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        if (DBGrid1.CanFocus())
            DBGrid1.SetFocus();
        return;
    }
    db::Query semCultura("Q_SemCultura");
    semCultura.SQL().SetText(SqlLines(
        {"Select /*PRG#4492*/ p.codigo_produto", "  from velta_ven.produto p",
         "  join velta_ven.produto pp on pp.codigo_material = p.codigo_material",
         "   and nvl(pp.unidade, ' ') = nvl(p.unidade, ' ') and nvl(pp.quantidade_caixa, 1) = 1",
         "  join velta_ven.item_saida_produto i on i.sequencial_produto = p.sequencial_produto",
         "  join velta_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida",
         "  join velta_ven.item_pedido ip on ip.sequencial_pedido = n.sequencial_pedido",
         "   and ip.sequencial_produto = pp.sequencial_produto",
         " where i.sequencial_nota_saida = :nota", "   and ip.id_cultura is null",
         " order by p.codigo_produto"}));
    semCultura.ParamByName("nota").SetValue(
        Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    semCultura.Open();
    std::string produtos;
    for (semCultura.First(); !semCultura.Eof(); semCultura.Next())
        produtos +=
            (produtos.empty() ? "" : ",") + semCultura.FieldByName("codigo_produto").AsString();
    if (!produtos.empty())
        MessageBox("As receitas para os produtos " + produtos +
                       " não foram geradas porque não possuem culturas no cadastro de pedidos !",
                   kInformacao, MB_OK | MB_ICONINFORMATION);

    Q_Nota_Fiscal.DisableControls();
    const db::Bookmark atual = Q_Nota_Fiscal.GetBookmark();
    rtl::Variant agronomo;
    try {
        for (const db::Bookmark& b : DBGrid1.SelectedRows()) {
            Q_Nota_Fiscal.GotoBookmark(b);
            const std::string situacao = Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString();
            if (situacao == "Cancelada" || situacao == "Denegada")
                continue;
            const rtl::Variant chave = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
            db::Params p;
            p.CreateParam("nota").SetValue(chave);
            const auto conta = framework::FirstRow(
                SqlLines(
                    {"Select /*PRG#4492*/ count(1) contador from velta_agr.emissao_receituario "
                     "e, velta_ven.item_saida_produto i ",
                     " where e.sequencial_item_saida_produto = "
                     "i.sequencial_item_saida_produto",
                     "   and i.sequencial_nota_saida = :nota"}),
                p);
            if (conta && conta->values[0].AsFloat() > 0) {
                InsereClausulaIn(1, chave);
                continue;
            }
            if (agronomo.IsNullOrEmpty() && F_PesquisaGlobal != nullptr) {
                F_PesquisaGlobal->Query.SQL().SetText(SqlLines(
                    {"SELECT /*PRG#4492*/ DISTINCT A.nome \"Nome\", A.Id_Agronomo \"Código\", "
                     "A.cpf \"CPF\"",
                     "  FROM VELTA_AGR.Agronomo A, VELTA_AGR.Agronomo_Art R",
                     " WHERE A.nome like :wordsearch ", "   AND R.id_agronomo = A.id_agronomo",
                     "   AND R.encerrado = 0 "}));
                F_PesquisaGlobal->ResultField = 2;
                F_PesquisaGlobal->WordSearch = true;
                agronomo = F_PesquisaGlobal->Open();
            }
            if (agronomo.IsNullOrEmpty())
                continue;
            InsereClausulaIn(1, chave);
            db::Params e;
            e.CreateParam("id_agronomo").SetValue(agronomo);
            e.CreateParam("sequencial_nota_saida").SetValue(chave);
            framework::Execute(
                SqlLines({"Begin ",
                          "velta_agr.pkg_emissao_receituario.imprime_receituario(:id_"
                          "agronomo, :sequencial_nota_saida); ",
                          "End; "}),
                e);
        }
    } catch (...) {
        Q_Nota_Fiscal.GotoBookmark(atual);
        Q_Nota_Fiscal.EnableControls();
        throw;
    }
    Q_Nota_Fiscal.GotoBookmark(atual);
    Q_Nota_Fiscal.EnableControls();
    F_Receituarios->Q_ReceituarioB.Open();
    F_Receituarios->ShowModal();
}

void TF_Nota_Faturada::Imprime_Receituario() {
    Q_Receituario.Close();
    Q_Receituario.Open();
    textprint::TextPrinter& p = RDReceituario;
    p.TamanhoQteLinhas = 66;
    p.TamanhoQteColunas = 166;
    p.FonteTamanhoPadrao = textprint::Pitch::S12cpp;
    // The 17 cpi product line takes the width it prints in: the area ends
    // before its unit at column 40.
    p.ContaPassoFonte = true;
    p.TitulodoRelatorio = "Receituário Agronômico";
    p.Abrir();
    if (!p.Setup()) {
        Q_Receituario.Close();
        return;
    }
    auto texto = [this](const char* campo) { return Q_Receituario.FieldByName(campo).AsString(); };
    auto numero = [this](const char* campo) { return Q_Receituario.FieldByName(campo).AsFloat(); };
    bool primeira = true;
    for (Q_Receituario.First(); !Q_Receituario.Eof(); Q_Receituario.Next()) {
        if (!primeira)
            p.Novapagina();
        primeira = false;
        p.Imp(5, 49, AlinhaDireita(rtl::FormatFloat("0", numero("NUMERO_RECEITA")), 8));
        p.Imp(5, 70, AlinhaDireita(rtl::FormatFloat("0", numero("NUMERO_ART")), 12));
        p.Imp(8, 5, texto("RAZAO_SOCIAL_CLIENTE"));
        p.Imp(10, 60, texto("NOTA_SAIDA"));
        p.Imp(11, 5, texto("NOME_PROPRIEDADE"));
        p.Imp(14, 5, texto("DESCRICAO_CULTURA"));
        p.Imp(14, 30, texto("DIAGNOSTICO"));
        p.ImpF(18, 5, texto("NOME_COMERCIAL"), Style::comp17);
        p.ImpF(18, 30, AlinhaDireita(rtl::FormatFloat(",0.00####", numero("AREA")), 12),
               Style::comp17);
        p.ImpF(18, 40, texto("DESCRICAO_UNIDADE_AREA"), Style::comp17);
        p.Imp(18, 50,
              rtl::FormatFloat("0.000", numero("DOSE")) + " " + texto("UNIDADE_DOSE") + "/" +
                  texto("UNIDADE_MEDIDA_AREA"));
        p.Imp(18, 78, AlinhaDireita(texto("NUMERO_APLICACAO"), 3));
        p.ImpF(21, 5, texto("FORMULACAO"), Style::comp17);
        p.Imp(21, 30, texto("MODALIDADE_APLICACAO"));
        p.Imp(21, 71, rtl::FormatFloat(",0.0000", numero("TOTAL_ADQUIRIR")));
        p.Imp(21, 90, texto("MEDIDA_ADQUIRIR"));
        p.ImpF(24, 5, texto("CONCENTRACAO"), Style::comp17);
        p.Imp(24, 30, texto("EPOCA_APLICACAO"));
        p.Imp(24, 71, texto("INTERVALO_SEGURANCA"));
        ImprimeMemo(p, 26, texto("MANEJO"), 11);
        ImprimeMemo(p, 37, texto("RECOMENDACAO"), 13);
        p.Imp(52, 26, texto("NOME_AGRONOMO"));
        p.Imp(54, 12, texto("ENDERECO_AGRONOMO"));
        p.Imp(56, 7, rtl::DateToStr(Q_Receituario.FieldByName("DATA_EMISSAO").AsDateTime()));
        p.Imp(56, 32, texto("CPF_AGRONOMO"));
        p.Imp(56, 60, texto("CREA_AGRONOMO"));
        p.Imp(56, 82, texto("VISTO_AGRONOMO"));
    }
    Q_Receituario.Close();
    p.Fechar();
}
