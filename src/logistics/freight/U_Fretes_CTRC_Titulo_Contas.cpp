// The title data dialog's code fields: the descriptions of the accounts,
// cost objects and collection kind, the account rule of the unified chart
// of accounts, the warnings of an account, and the searches (F3 in a code
// field does what its button does).

#include <functional>
#include <optional>

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

namespace {

// Turns the codes typed in the title dialog into descriptions by database lookups, and lets an
// account decide what its side's cost object may hold. MontaCamposCodigo ties the fields and
// buttons to the exit and search methods. A search writes the chosen code into its field and then
// calls that field's exit method, so chosen and typed codes go through the same lookup. The
// payable and receivable sides share the methods through Lado, where verifica_conta_contabil
// leaves the account key and object count that PesquisaObjetoCusto later filters by. The company
// comes from lista, which must be set before the account lookups run.
std::string Texto(const rtl::Variant& v) {
    return rtl::VarToStr(v);
}

// The accounting accounts of the company or of a company whose branch it is.
constexpr const char* kEmpresaOuFilial =
    "(C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
    "FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))";

// The search form is created on the first search and then kept in its global pointer, so later
// searches reuse one instance.
TF_PesquisaGlobal2& Pesquisa() {
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    return *F_PesquisaGlobal2;
}

// A code typed as a number.
std::optional<double> Codigo(const std::string& texto) {
    // Text that does not parse gives no value instead of an exception: Descricao then treats the
    // code as not found, and PesquisaObjetoCusto searches without an account.
    double numero = 0;
    if (!rtl::TryStrToFloat(rtl::Trim(texto), numero))
        return std::nullopt;
    return numero;
}

// The description of a code, or none when the code does not exist.
std::optional<std::string> Descricao(const char* sql, const std::string& texto) {
    const auto codigo = Codigo(texto);
    if (!codigo)
        return std::nullopt;
    // The statement passed in must name its parameter :CODIGO and select the description as its
    // first column.
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(*codigo);
    const auto row = FirstRow(sql, p);
    if (!row)
        return std::nullopt;
    // A row with a null description still counts as found, because only a missing row gives
    // nullopt.
    return Texto(row->values[0]);
}

// Leaving a code field: its description, or both emptied; false then.
bool Descreve(Edit& campo, Label& descricao, const char* sql) {
    // An empty field is not a wrong code: it returns false with no lookup, and ContaExit then
    // stops before the account rule and the warnings.
    const std::string codigo = rtl::Trim(campo.Text());
    if (codigo.empty())
        return false;
    const auto d = Descricao(sql, codigo);
    if (!d) {
        // Code and description are emptied together, so a rejected code cannot stay beside the
        // description of an earlier one.
        campo.SetText("");
        descricao.SetCaption("");
        return false;
    }
    descricao.SetCaption(*d);
    return true;
}

}  // namespace

// With no list attached the company is 0, and the company filters of the account queries are bound
// to that value.
double TF_Fretes_CTRC_Titulo::Empresa() const {
    return lista != nullptr ? lista->Empresa() : 0;
}

void TF_Fretes_CTRC_Titulo::MontaCamposCodigo() {
    // Inside this method the local struct hides the free function Codigo, so the name means a
    // table row here.
    struct Codigo {
        Edit* campo;
        Label* descricao;
        SpeedButton* pesquisa;
        const char* dica;
        std::function<void()> saida, busca;
    };
    for (const Codigo& c : {
             Codigo{&edt_EmpenhoPagar, &lb_DescEmpenhoPagar, &b_EmpenhoPagar, "Pesquisa Conta",
                    [this] { ContaExit(pagar); }, [this] { PesquisaConta(pagar); }},
             Codigo{&edt_ObjetoCusto, &lb_DescObjetoCusto, &b_ObjetoCusto,
                    "Pesquisa Objeto de Custo", [this] { ObjetoCustoExit(pagar); },
                    [this] { PesquisaObjetoCusto(pagar); }},
             Codigo{&edt_EmpenhoReceber, &lb_DescEmpenhoReceber, &b_EmpenhoReceber,
                    "Pesquisa Conta", [this] { ContaExit(receber); },
                    [this] { PesquisaConta(receber); }},
             Codigo{&edt_ObjetoCustoReceber, &lb_DescObjetoCustoReceber, &b_ObjetoCustoReceber,
                    "Pesquisa Objeto de Custo", [this] { ObjetoCustoExit(receber); },
                    [this] { PesquisaObjetoCusto(receber); }},
             Codigo{&edt_EspecieCobranca, &lb_DescEspecieCobranca, &b_EspecieCobranca,
                    "Pesquisa Espécie Cobrança", [this] { EspecieCobrancaExit(); },
                    [this] { PesquisaEspecieCobranca(); }},
         }) {
        // The group and the top come from the field itself, so the fields must already have their
        // parent and position when this runs. On each row the field ends at 182, the button spans
        // 184 to 206 and the description starts at 210.
        WinControl* grupo = c.campo->Parent();
        const int topo = c.campo->Top();
        c.campo->SetBounds(112, topo, 70, 21);
        c.pesquisa->SetParent(grupo);
        c.pesquisa->SetBounds(184, topo, 22, 21);
        c.pesquisa->SetGlyph("search");
        c.pesquisa->SetHint(c.dica);
        c.descricao->SetParent(grupo);
        c.descricao->SetBounds(210, topo + 3, 218, 13);
        // The handlers take copies of the two functions, because the table is a temporary that is
        // gone after the loop; a reference to its row would dangle at the first event.
        auto saida = c.saida;
        auto busca = c.busca;
        c.campo->OnExit = [saida](Component*) { saida(); };
        c.pesquisa->OnClick = [busca](Component*) { busca(); };
        SpeedButton* botao = c.pesquisa;
        c.campo->OnKeyDown = [busca, botao](Component*, Word& key, ShiftState) {
            // The shortcut obeys the button's state: when the account rule locks a cost object it
            // disables the button, and F3 in the read-only field is then refused too. Zeroing the
            // key marks it as handled.
            if (key == VK_F3 && botao->Enabled()) {
                key = 0;
                busca();
            }
        };
    }
}

bool TF_Fretes_CTRC_Titulo::ObjetoCustoExit(Lado& lado) {
    return Descreve(*lado.objeto, *lado.descricaoObjeto,
                    "SELECT /*PRG# 5128*/ DESCRICAO FROM VELTA_GER.OBJETO_CUSTO "
                    "WHERE CODIGO_OBJETO_CUSTO = :CODIGO");
}

void TF_Fretes_CTRC_Titulo::EspecieCobrancaExit() {
    Descreve(edt_EspecieCobranca, lb_DescEspecieCobranca,
             "SELECT /*PRG# 5128*/ DESCRICAO FROM VELTA_FIN.ESPECIE_COBRANCA "
             "WHERE ID_ESPECIE_COBRANCA = :CODIGO");
}

// The order matters: the code is checked first, then the account rule sets up the cost object, and
// the warnings come last because they may abort the method.
void TF_Fretes_CTRC_Titulo::ContaExit(Lado& lado) {
    if (!Descreve(*lado.conta, *lado.descricaoConta,
                  "SELECT /*PRG# 5128*/ DESCRICAO FROM VELTA_GER.EMPENHO "
                  "WHERE CODIGO_EMPENHO = :CODIGO"))
        return;
    const double codigo = Codigo(lado.conta->Text()).value_or(0);
    // The account rule needs the value 1 exactly, while the query below switches to the company's
    // accounts for any value other than 0.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(lado, codigo);
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(codigo);
    std::optional<framework::Row> row;
    if (plano_contas_unificado != 0) {
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(Empresa());
        // With the unified chart the account must also belong to the company, or to one that has
        // it as a branch, and POSSUI_FILHOS must be 0 for it. An account failing this gives no
        // row.
        row = FirstRow(
            SqlLines({"SELECT /*PRG# 5128*/ E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO",
                      "  FROM VELTA_GER.EMPENHO E",
                      "  JOIN VELTA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO",
                      " WHERE E.CODIGO_EMPENHO = :CODIGO",
                      std::string("   AND ") + kEmpresaOuFilial,
                      "   AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) "
                      "= 0"}),
            p);
    } else {
        row = FirstRow(
            "SELECT /*PRG# 5128*/ ATIVO, TIPO_EMPENHO_FINANCEIRO FROM VELTA_GER.EMPENHO "
            "WHERE CODIGO_EMPENHO = :CODIGO",
            p);
    }
    // A missing row and a null column both read as 0, which the tests below take as switched off.
    // An account with no row therefore shows both warnings, one after the other.
    auto valor = [&](const char* coluna) {
        return row && !row->Field(coluna).IsNull() ? row->Field(coluna).AsFloat() : 0.0;
    };
    const bool contabil = plano_contas_unificado != 0;
    bool avisou = false;
    auto aviso = [&](const char* texto) {
        MessageBox(texto, "Atenção", MB_OK | MB_ICONWARNING);
        avisou = true;
    };
    if (valor("ATIVO") == 0)
        aviso(contabil ? "Conta Contábil Desativada!!" : "Empenho Desativado!!");
    if (valor("TIPO_EMPENHO_FINANCEIRO") == 0)
        aviso(contabil ? "Conta Contábil não ativada para Financeiro!!"
                       : "Empenho não ativado para Financeiro!!");
    // The focus goes back to the account; its value stays.
    if (avisou && !abrindo && lado.conta->CanFocus()) {
        lado.conta->SetFocus();
        // Abort raises the runtime's silent exception, which ends the exit with no further
        // message. While abrindo is true this is not reached, so the opening can go on to the next
        // fields after a warning.
        rtl::Abort();
    }
}

// The account gives one of three results for the cost object: filled and locked, open to typing
// and search, or emptied and locked. An account that is not found counts as one without cost
// centre and gives the last.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(Lado& lado, double codigo) {
    db::Params p;
    p.CreateParam("CONTA").SetAsFloat(codigo);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(Empresa());
    const auto conta = FirstRow(
        SqlLines({"SELECT /*PRG# 5128*/ C.CODIGO_CONTA_CONTABIL, NVL(C.POSSUI_CENTRO_CUSTO, 0) "
                  "POSSUI_CENTRO_CUSTO,",
                  "       (SELECT COUNT(1) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O",
                  "         WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) "
                  "POSSUI_OBJETO_CUSTO",
                  "  FROM VELTA_FIS.CONTA_CONTABIL C", " WHERE C.CONTA = :CONTA",
                  std::string("   AND ") + kEmpresaOuFilial}),
        p);
    // Both values are stored before the return below, because the cost object search uses them
    // even when the cargo nature supplies the object. An account not found resets them to 0, so
    // nothing of the previous account remains.
    lado.contaContabil = conta ? conta->Field("CODIGO_CONTA_CONTABIL").AsFloat() : 0;
    lado.objetosDaConta =
        conta ? static_cast<int>(conta->Field("POSSUI_OBJETO_CUSTO").AsFloat()) : 0;
    // Here the account must not overwrite or unlock the cost object, since the cargo nature
    // determines it.
    if (lado.objetoDaNatureza)
        return;
    const double possuiCentroCusto = conta ? conta->Field("POSSUI_CENTRO_CUSTO").AsFloat() : 0;
    // The field and its button change together; a read-only field alone would still let the search
    // write a code into it.
    auto trava = [&](bool travado) {
        lado.objeto->SetReadOnly(travado);
        lado.pesquisaObjeto->SetEnabled(!travado);
    };
    // With POSSUI_CENTRO_CUSTO at 1, one linked object leaves no choice and is filled in; three
    // linked objects leave the field open and limit the search to those three; none leaves the
    // field open and the search unrestricted.
    if (possuiCentroCusto == 1 && lado.objetosDaConta == 1) {
        db::Params o;
        o.CreateParam("CODIGO_CONTA_CONTABIL").SetAsFloat(lado.contaContabil);
        // The left join keeps the linked code even when OBJETO_CUSTO has no row for it. The
        // description comes along, so ObjetoCustoExit is not needed here.
        if (const auto unico = FirstRow(
                SqlLines({"SELECT /*PRG# 5128*/ O.CODIGO_OBJETO_CUSTO, G.DESCRICAO",
                          "  FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O",
                          "  LEFT JOIN VELTA_GER.OBJETO_CUSTO G ON G.CODIGO_OBJETO_CUSTO = "
                          "O.CODIGO_OBJETO_CUSTO",
                          " WHERE O.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL"}),
                o)) {
            lado.objeto->SetText(Texto(unico->Field("CODIGO_OBJETO_CUSTO")));
            lado.descricaoObjeto->SetCaption(Texto(unico->Field("DESCRICAO")));
        }
        trava(true);
    } else if (possuiCentroCusto != 0) {
        trava(false);
    } else {
        lado.objeto->SetText("");
        lado.descricaoObjeto->SetCaption("");
        trava(true);
    }
}

// The rule runs again for the account as it stands now, which refreshes the key and count used by
// the filter. It may also fill, empty or lock the cost object before the search opens.
void TF_Fretes_CTRC_Titulo::PesquisaObjetoCusto(Lado& lado) {
    const auto conta = Codigo(lado.conta->Text());
    if (plano_contas_unificado == 1 && conta)
        verifica_conta_contabil(lado, *conta);
    db::Params p;
    std::string sql =
        "SELECT /*PRG# 5128*/ G.CODIGO_OBJETO_CUSTO \"Código\", G.DESCRICAO \"Descrição\"\n"
        "  FROM VELTA_GER.OBJETO_CUSTO G WHERE G.ATIVO = 1\n";
    // The restriction applies from two linked objects upwards; otherwise every active cost object
    // is listed. Its two parameters are created in this branch because the placeholders exist only
    // in the text added here.
    if (plano_contas_unificado == 1 && conta && lado.objetosDaConta > 1) {
        sql +=
            "   AND G.CODIGO_OBJETO_CUSTO IN (SELECT O.CODIGO_OBJETO_CUSTO\n"
            "         FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
            "         JOIN VELTA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = "
            "O.CODIGO_CONTA_CONTABIL\n"
            "        WHERE O.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL AND C.CONTA = "
            ":CONTA)\n";
        p.CreateParam("CODIGO_CONTA_CONTABIL").SetAsFloat(lado.contaContabil);
        p.CreateParam("CONTA").SetAsFloat(*conta);
    }
    const rtl::Variant escolhido = Pesquisa().Open(sql, 1, 2, 2, pgStyle::pgWordSearch, p);
    // A null result means nothing was chosen, and the field and description stay as they were.
    if (escolhido.IsNull())
        return;
    lado.objeto->SetText(Texto(escolhido));
    // Setting the text from code does not run the field's exit, so it is called here to show the
    // description.
    ObjetoCustoExit(lado);
}

void TF_Fretes_CTRC_Titulo::PesquisaEspecieCobranca() {
    const rtl::Variant escolhido = Pesquisa().Open(
        "SELECT /*PRG# 5128*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"\n"
        "  FROM VELTA_FIN.ESPECIE_COBRANCA\n",
        1, 2, 2, pgStyle::pgWordSearch);
    if (escolhido.IsNull())
        return;
    edt_EspecieCobranca.SetText(Texto(escolhido));
    EspecieCobrancaExit();
}

// The list already requires an active account enabled for finance, the two conditions ContaExit
// warns about.
void TF_Fretes_CTRC_Titulo::PesquisaConta(Lado& lado) {
    db::Params p;
    std::string sql =
        "SELECT /*PRG# 5128*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\n"
        "  FROM VELTA_GER.EMPENHO E\n"
        "  JOIN VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
        " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n";
    if (plano_contas_unificado == 1) {
        // EXISTS keeps each account on one line even if it matches several accounting rows, for
        // instance one of the company and one of the company it is a branch of; a join would
        // repeat it.
        sql += std::string(
                   "   AND EXISTS (SELECT 1 FROM VELTA_FIS.CONTA_CONTABIL C\n"
                   "                WHERE C.CONTA = E.CODIGO_EMPENHO AND ") +
               kEmpresaOuFilial +
               "\n                  AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
               "C.CODIGO_CONTA_CONTABIL) = 0)\n";
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(Empresa());
    }
    // The ordering is added last because the optional condition must come before it. Column 2 is
    // the code here, as description and code are swapped compared with the other two searches.
    sql += " ORDER BY 2\n";
    const rtl::Variant escolhido = Pesquisa().Open(sql, 2, 1, 2, pgStyle::pgWordSearch, p);
    if (escolhido.IsNull())
        return;
    lado.conta->SetText(Texto(escolhido));
    // This comes last because it may abort with a warning; the chosen code is already in the field
    // and stays there.
    ContaExit(lado);
}
