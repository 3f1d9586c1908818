// The inbound-invoice list's criteria and search: the company list (with
// "<Todas>"), the field, operator and content of the search, the entry
// period and the situation boxes with the legend's colours. The content is
// always a bound parameter of the condition, never pasted into the SQL; a
// key search finds its invoice in any period and situation.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The captions double as identifiers: ComboCampoCloseUp, AplicaPesquisa and btnLocalizaClick
// compare the chosen text with these same words. A caption changed here alone stops matching
// there, and AplicaPesquisa then searches the name column, its last case.
const char* const kCampos[] = {"Documento", "Chave de Acesso", "Código Emitente",
                               "CPF/CNPJ Emitente", "Nome Emitente"};
// The order matters: ComboCampoCloseUp selects position 0, "Contendo", or 3, "=". The entries from
// position 3 on go into the SQL as they are written, so each must be a valid Oracle comparison.
const char* const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                   "<=",       ">",        ">=",         "<>"};

// Keeps the digits and drops everything else, so a tax number typed as "12.345.678/0001-95"
// becomes "12345678000195".
std::string SoDigitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

}  // namespace

// Both item loops append to their boxes, so a second call would list the fields and operators
// twice. The company box gets its place and style here but no items.
void TF_Nota_Entrada_Novo::ConfiguraCriterios() {
    pnlCriterios.SetParent(this);
    pnlCriterios.SetAlign(Align::alTop);
    pnlCriterios.SetHeight(84);
    const auto coloca = [&](Control& c, int x, int y, int w, int h) {
        c.SetParent(&pnlCriterios);
        c.SetBounds(x, y, w, h);
    };
    coloca(Combo_Empresa, 8, 8, 300, 21);
    Combo_Empresa.SetStyle(ComboBoxStyle::csDropDownList);
    coloca(ComboCampo, 316, 8, 130, 21);
    ComboCampo.SetStyle(ComboBoxStyle::csDropDownList);
    for (const char* c : kCampos)
        ComboCampo.Items().Add(c);
    coloca(ComboOperador, 452, 8, 80, 21);
    ComboOperador.SetStyle(ComboBoxStyle::csDropDownList);
    for (const char* o : kOperadores)
        ComboOperador.Items().Add(o);
    ComboOperador.SetItemIndex(3);
    coloca(Word_Search, 538, 8, 280, 21);
    Word_Search.SetCharCase(EditCharCase::ecUpperCase);
    coloca(btnLocaliza, 824, 6, 90, 25);
    btnLocaliza.SetCaption("&Localiza");
    btnLocaliza.SetHint("Localizar os registros de Notas Fiscais");
    coloca(lbPeriodo, 8, 40, 96, 16);
    lbPeriodo.SetCaption("Período Entrada");
    coloca(DataInicialEd, 106, 37, 90, 21);
    coloca(DataFinalEd, 200, 37, 90, 21);
    int x = 300;
    int y = 39;
    for (CheckBox* c : {&CkbAbertas, &CkbAdvertencia, &CkbDivergentes, &CkbCanceladas,
                        &CkbDenegadas, &ChkAgAnalise, &ChkAnalisado, &CkbFechadas}) {
        coloca(*c, x, y, 112, 17);
        x += 116;
        // Four boxes fit a row: x runs 300, 416, 532, 648, and the step to 764 passes the limit of
        // 648 and wraps. The eight boxes thus fill two rows, at 39 and 59, within the panel's
        // height of 84.
        if (x > 300 + 3 * 116) {
            x = 300;
            y += 20;
        }
    }
    CkbAbertas.SetCaption("* Abertas");
    CkbAdvertencia.SetCaption("* Advertências");
    CkbDivergentes.SetCaption("* Divergentes");
    CkbCanceladas.SetCaption("* Canceladas");
    CkbDenegadas.SetCaption("* Denegadas");
    CkbFechadas.SetCaption("* Fechadas");
    ChkAgAnalise.SetCaption("* Ag. Análise");
    ChkAnalisado.SetCaption("* Analisado");
    for (CheckBox* c :
         {&CkbAbertas, &CkbAdvertencia, &CkbDivergentes, &ChkAgAnalise, &ChkAnalisado})
        c->SetChecked(true);
    btnLocaliza.OnClick = [this](Component* s) { btnLocalizaClick(s); };
    ComboCampo.OnChange = [this](Component* s) { ComboCampoCloseUp(s); };
    Combo_Empresa.OnChange = [this](Component* s) { btnLocalizaClick(s); };
    Word_Search.OnKeyDown = [this](Component* s, Word& key, ShiftState) {
        if (key == VK_RETURN && btnLocaliza.Enabled())
            btnLocalizaClick(s);
    };
}

// The position in the box is the position in empresasLista, so the two must be filled in the same
// order. No selection, or a position beyond the list, gives 0, the value RecusaSemEmpresa takes as
// no company chosen.
double TF_Nota_Entrada_Novo::EmpresaSelecionada() const {
    const int i = Combo_Empresa.ItemIndex();
    return i >= 0 && i < static_cast<int>(empresasLista.size()) ? empresasLista[i] : 0;
}

void TF_Nota_Entrada_Novo::SelecionaEmpresa(double empresa) {
    for (std::size_t i = 0; i < empresasLista.size(); ++i)
        if (empresasLista[i] == empresa) {
            Combo_Empresa.SetItemIndex(static_cast<int>(i));
            return;
        }
}

// A nonzero chave wins over the period whatever semPeriodo says; with 0, semPeriodo alone decides
// whether the DATA section is on. Both sections are switched off first, because the query may
// still hold the choice of an earlier call.
void TF_Nota_Entrada_Novo::ParametrosLista(bool todasSituacoes, bool semPeriodo, double chave) {
    db::Query& q = Q_Nota_Entrada;
    // One invoice by its key, whatever its entry date; else the period.
    AtivaTrechosSQL(q, {"CHAVE", "DATA"}, false);
    if (chave != 0) {
        AtivaTrechosSQL(q, {"CHAVE"}, true);
        q.ParamByName("CHAVE").SetAsFloat(chave);
    } else if (!semPeriodo) {
        AtivaTrechosSQL(q, {"DATA"}, true);
    }
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    // An input of type number that may stay null: no single invoice asked.
    db::Param& sequencial = q.ParamByName("SEQUENCIAL_NOTA_ENTRADA");
    if (!sequencial.bound) {
        sequencial.dataType = db::FieldType::Float;
        sequencial.SetValue(rtl::Variant::Null());
    }
    struct Situacao {
        const char* parametro;
        const CheckBox* caixa;
    };
    for (const Situacao& s :
         {Situacao{"ABERTA", &CkbAbertas}, Situacao{"DIVERGENTE", &CkbDivergentes},
          Situacao{"ADVERTENCIA", &CkbAdvertencia}, Situacao{"CANCELADA", &CkbCanceladas},
          Situacao{"DENEGADA", &CkbDenegadas}, Situacao{"AG_ANALISE", &ChkAgAnalise},
          Situacao{"ANALISADO", &ChkAnalisado}, Situacao{"FECHADA", &CkbFechadas}})
        q.ParamByName(s.parametro).SetAsString(todasSituacoes || s.caixa->Checked() ? "S" : "N");
    // An empty date box, read as 0, stands for today, and Int cuts the time of day: 45000.75
    // becomes 45000.
    const auto dia = [](const DateEdit& e) {
        const rtl::TDateTime d = e.Date();
        return rtl::Int(d != 0 ? d : rtl::Now());
    };
    // The same condition that switched the DATA section on above; the two must change together,
    // since the date parameters belong to that section.
    if (chave == 0 && !semPeriodo) {
        q.ParamByName("DATA_INICIAL").SetAsFloat(dia(DataInicialEd));
        q.ParamByName("DATA_FINAL").SetAsFloat(dia(DataFinalEd));
    }
}

void TF_Nota_Entrada_Novo::ComboCampoCloseUp(Component*) {
    Word_Search.SetText("");
    lbEmitente.SetCaption("");
    const std::string campo = ComboCampo.Text();
    lbEmitente.SetVisible(campo == "Código Emitente");
    btnPesquisaEmitente.SetVisible(campo == "Código Emitente");
    Word_Search.SetWidth(campo == "Código Emitente" ? 50 : 280);
    ComboOperador.SetItemIndex(campo == "Nome Emitente" ? 0 : 3);
    if (Word_Search.CanFocus())
        Word_Search.SetFocus();
}

// Returns false only after telling the user that the content is not a number, and the caller must
// then not open the query. Blank content returns true and adds no condition. The five column
// expressions are joined to the SQL text, so callers must pass fixed expressions, never user
// input.
bool TF_Nota_Entrada_Novo::AplicaPesquisa(db::Query& q, const std::string& documento,
                                          const std::string& chave, const std::string& codigo,
                                          const std::string& cnpj, const std::string& nome) {
    const std::string campo = ComboCampo.Text();
    std::string conteudo = rtl::Trim(Word_Search.Text());
    if (conteudo.empty())
        return true;
    const bool numerico = campo == "Documento" || campo == "Código Emitente";
    double numero = 0;
    if (numerico && !rtl::TryStrToFloat(conteudo, numero)) {
        MessageBox("Conteúdo digitado é inválido para pesquisar o campo \"" + campo + "\".",
                   "Informação", MB_OK | MB_ICONINFORMATION);
        if (Word_Search.CanFocus())
            Word_Search.SetFocus();
        return false;
    }
    if (campo == "Chave de Acesso" || campo == "CPF/CNPJ Emitente")
        conteudo = SoDigitos(conteudo);
    const std::string coluna = campo == "Documento"           ? documento
                               : campo == "Chave de Acesso"   ? chave
                               : campo == "Código Emitente"   ? codigo
                               : campo == "CPF/CNPJ Emitente" ? cnpj
                                                              : nome;
    const std::string operador = ComboOperador.Text();
    std::string valor = conteudo;
    std::string comparacao;
    // With content 123, "Contendo" binds "%123%", "Iniciado" "123%" and "Finalizado" "%123"; an
    // operator such as ">=" compares with 123 itself.
    if (operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado") {
        comparacao = " LIKE ";
        valor =
            (operador == "Iniciado" ? "" : "%") + conteudo + (operador == "Finalizado" ? "" : "%");
    } else {
        comparacao = " " + operador + " ";
    }
    // The marker must still be in the text, and the replacement must come before the binding
    // because it is what brings :PESQUISA into the statement.
    SubstituiTextoSQL(q, "/*FILTRO*/", " AND " + coluna + comparacao + ":PESQUISA ");
    if (numerico && comparacao != " LIKE ")
        q.ParamByName("PESQUISA").SetAsFloat(rtl::StrToFloat(conteudo));
    else
        q.ParamByName("PESQUISA").SetAsString(valor);
    return true;
}

// True means the caller must stop. An empty company list passes, as there is nothing to choose
// from; otherwise the box goes back to the company of EmpresaAtual when the list holds it.
bool TF_Nota_Entrada_Novo::RecusaSemEmpresa() {
    if (empresasLista.empty() || EmpresaSelecionada() != 0)
        return false;
    MessageBox("Empresa não foi selecionada.", "Informação", MB_OK | MB_ICONINFORMATION);
    const rtl::Variant e = EmpresaAtual();
    SelecionaEmpresa(e.IsNull() ? 0 : e.AsFloat());
    if (Combo_Empresa.CanFocus())
        Combo_Empresa.SetFocus();
    return true;
}

void TF_Nota_Entrada_Novo::btnLocalizaClick(Component* Sender) {
    if (pgPrincipal.ActivePage() == &tsImportacaoXML) {
        LocalizaImportacaoXml(Sender);
        return;
    }
    if (pgPrincipal.ActivePage() == &tsMultiCte) {
        LocalizaMultiCte(Sender);
        return;
    }
    db::Query& q = Q_Nota_Entrada;
    q.Close();
    q.SQL().SetText(SQLOriginalNotaEntrada);
    // Set before ParametrosLista, which binds it, and also read by CompletaNovaNota for the
    // company of a new row.
    codigo_empresa = EmpresaSelecionada();
    if (!AplicaPesquisa(q, "N.NOTA_ENTRADA", "N.CHAVE_ACESSO_NFE",
                        "DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)",
                        "NVL(F.CGC, CL.CGC)",
                        "DECODE(F.CGC, NULL, CL.RAZAO_SOCIAL, F.RAZAO_SOCIAL)"))
        return;
    const bool chave =
        ComboCampo.Text() == "Chave de Acesso" && !rtl::Trim(Word_Search.Text()).empty();
    // The typed key travels in the filter, so the last argument stays 0 and the CHAVE section
    // stays off; the two flags open every situation and drop the period.
    ParametrosLista(chave, chave, 0);
    q.Open();
}
