/*
 * Builds filter conditions from cached criteria rows, tries the resulting statement on a separate
 * query and only then rewrites and reopens the list query. Filtro takes a copy of the list's SQL
 * and shows the dialog. B_OKClick cuts the marked WHERE and ORDER BY sections from that copy, has
 * MontaLinhas append one condition per row with bound values, and puts the order lines back after
 * the test. Filtro does not clear the rows, so they can carry over to its next call. The list's
 * SQL must have no outer WHERE outside the marked section, because the first row writes one.
 */
#include "framework/search/C_FiltroGlobal2.h"

#include <optional>

#include "framework/search/C_PesquisaGlobalCondicao.h"
#include "framework/global/SqlText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::db::FieldType;
using velta::rtl::Variant;

TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

namespace {

struct TOperador {
    const char* nome;
    const char* sql;
};

// The names are at once the combo's items, the stored OPERADOR values and the words compared in
// the methods below, so a change here must be made there too and fit the column's 15 characters.
// Three names share LIKE; MontaLinhas tells them apart by where it puts the "%".
const TOperador kOperadores[] = {
    {"CONTENDO", "LIKE"},   {"DENTRO", "IN"}, {"DIFERENTE", "<>"},   {"ENTRE", "BETWEEN"},
    {"FINALIZADO", "LIKE"}, {"IGUAL", "="},   {"INICIADO", "LIKE"},  {"MAIOR", ">"},
    {"MAIOR IGUAL", ">="},  {"MENOR", "<"},   {"MENOR IGUAL", "<="}, {"NULO", "IS NULL"},
};

// The match is exact, so the caller trims first. The pointer leads into the constant table and
// stays valid; an unknown or blank name gives null.
const TOperador* Operador(const std::string& nome) {
    for (const TOperador& o : kOperadores) {
        if (nome == o.nome)
            return &o;
    }
    return nullptr;
}

// Trimming removes blank padding, without which a padded "IGUAL" would match no operator name.
std::string Texto(const velta::db::Query& q, const char* campo) {
    return velta::rtl::Trim(q.FieldByName(campo).AsString());
}

// Searches from the end, so the last marked section wins when the marker occurs more than once.
// The marker may stand anywhere in the line; -1 means no line has it.
int UltimaLinhaCom(const std::vector<std::string>& linhas, std::string_view marcador) {
    for (int i = static_cast<int>(linhas.size()) - 1; i >= 0; --i) {
        if (linhas[static_cast<std::size_t>(i)].find(marcador) != std::string::npos)
            return i;
    }
    return -1;
}

}  // namespace

void MontaCriterios(velta::db::Query& criterios, velta::db::UpdateSQL& atualizacao) {
    criterios.SQL().Add(
        "SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR, "
        "RPAD(' ', 40) VALOR1, RPAD(' ', 40) VALOR2");
    criterios.SQL().Add("  FROM DUAL");
    criterios.SQL().Add(" WHERE 1 = 0");
    struct TColuna {
        const char* nome;
        int tamanho;
    };
    // Names, order and sizes repeat the SELECT above and must change together with it.
    for (TColuna c :
         {TColuna{"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40}})
        criterios.AddField(c.nome, FieldType::String, c.tamanho);
    atualizacao.ModifySQL().Add("/* inserido para permitir alterar */");
    atualizacao.InsertSQL().Add("/* inserido para permitir inserir */");
    atualizacao.DeleteSQL().Add("/* inserido para permitir excluir */");
    criterios.SetUpdateObject(&atualizacao);
    criterios.SetCachedUpdates(true);
}

void CopiaCriterios(velta::db::Query& origem, velta::db::Query& destino) {
    // The SELECT returns no rows, so closing and opening again is what empties the store. An
    // inactive source therefore leaves the destination open and empty.
    destino.Close();
    destino.Open();
    if (!origem.Active())
        return;
    // Ends an edit still under way in the source before the loop moves its cursor.
    origem.CheckBrowseMode();
    for (origem.First(); !origem.Eof(); origem.Next()) {
        destino.Append();
        // Position order matters when the destination has the dialog's handlers: OPERADOR is
        // written before VALOR1 and VALOR2, so the clearing done by OPERADORChange comes before
        // the values arrive.
        for (int i = 0; i < origem.FieldCount() && i < destino.FieldCount(); ++i)
            destino.Fields(i).SetValue(origem.Fields(i).Value());
        destino.Post();
    }
}

TF_FiltroGlobal2::TF_FiltroGlobal2(Component* AOwner, std::string name)
    : TFilter(AOwner, std::move(name)) {
    SetCaption("Filtro");
    MontaCriterios(Q_Criterio, Upd_Criterio);
    Q_Criterio.OnNewRecord = [this](velta::db::Dataset& d) { Q_CriterioNewRecord(d); };
    // The read-only state belongs to the edit controls and not to the rows, so it is worked out
    // again for each row the cursor reaches.
    Q_Criterio.AfterScroll = [this](velta::db::Dataset&) { AjustaValores(); };

    Label1.SetParent(this);
    Label1.SetCaption("Critério de Seleção");
    Label2.SetParent(this);
    Label2.SetCaption("Campo");
    Label3.SetParent(this);
    Label3.SetCaption("Operador");
    Label4.SetParent(this);
    Label4.SetCaption("Valor");
    // The title, and the headings over the grid's columns.
    Label1.SetLeft(8);
    Label1.SetTop(45);
    Label2.SetLeft(70);
    Label2.SetTop(68);
    Label3.SetLeft(234);
    Label3.SetTop(68);
    Label4.SetLeft(378);
    Label4.SetTop(68);

    DBCtrlGrid1.SetParent(this);
    DBCtrlGrid1.SetRowCount(8);
    DBCtrlGrid1.SetDataSource(&DS_Criterio);
    struct TCombo {
        DBComboBox* combo;
        const char* campo;
    };
    for (TCombo c :
         {TCombo{&DBComboBox3, "CONECTOR"}, {&DBComboBox1, "CAMPO"}, {&DBComboBox2, "OPERADOR"}}) {
        c.combo->SetParent(&DBCtrlGrid1);
        c.combo->SetTabStop(true);
        c.combo->SetStyle(ComboBoxStyle::csDropDownList);
        c.combo->SetDataSource(&DS_Criterio);
        c.combo->SetDataField(c.campo);
    }
    DBComboBox3.SetWidth(50);
    DBComboBox1.SetWidth(160);
    DBComboBox2.SetWidth(140);
    DBComboBox3.Items().Assign({"E", "OU"});
    DBComboBox2.Items().SetSorted(true);
    for (const TOperador& o : kOperadores)
        DBComboBox2.Items().Add(o.nome);
    for (auto [edit, campo] : {std::pair{&DBEdit1, "VALOR1"}, std::pair{&DBEdit2, "VALOR2"}}) {
        edit->SetParent(&DBCtrlGrid1);
        edit->SetTabStop(true);
        edit->SetDataSource(&DS_Criterio);
        edit->SetDataField(campo);
    }
    DBNavigator1.SetParent(this);
    DBNavigator1.SetDataSource(&DS_Criterio);
    DBNavigator1.SetVisibleButtons(velta::ui::NavigateBit(nbInsert) |
                                   velta::ui::NavigateBit(nbDelete));
    DBNavigator1.SetConfirmDelete(false);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The global is cleared only if it points to this instance; destroying another dialog leaves
    // it alone.
    if (F_FiltroGlobal2 == this)
        F_FiltroGlobal2 = nullptr;
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(velta::db::Dataset& DataSet) {
    DataSet.FieldByName("CONECTOR").SetAsString("E");
    DataSet.FieldByName("OPERADOR").SetAsString("IGUAL");
    if (DataSet.FieldByName("CAMPO").IsNull())
        DataSet.FieldByName("CAMPO").SetAsString(CampoDefault);
    AjustaValores();
}

void TF_FiltroGlobal2::OPERADORChange(velta::db::Field& Sender) {
    const std::string operador = velta::rtl::Trim(Sender.AsString());
    velta::db::Dataset& d = Sender.DataSet();
    // "NULO" passes both tests and loses both values. Going from "ENTRE" to "MAIOR" keeps VALOR1
    // and drops VALOR2.
    if (operador == "NULO")
        d.FieldByName("VALOR1").Clear();
    if (operador != "ENTRE")
        d.FieldByName("VALOR2").Clear();
    AjustaValores();
}

// Works on the current row. While the OPERADOR field does not exist yet the name counts as empty,
// which leaves the first value editable and the second read-only.
void TF_FiltroGlobal2::AjustaValores() {
    const velta::db::Field* operador = Q_Criterio.FindField("OPERADOR");
    const std::string nome = operador != nullptr ? velta::rtl::Trim(operador->AsString()) : "";
    DBEdit1.SetReadOnly(nome == "NULO");
    DBEdit1.SetControlCursor(nome == "NULO" ? crNo : crDefault);
    DBEdit2.SetReadOnly(nome != "ENTRE");
}

void TF_FiltroGlobal2::Filtro(velta::db::Query& MTable) {
    MTable_ = &MTable;
    OK = false;
    DBComboBox1.Items().Clear();
    for (const velta::db::Field* f : MTable.FieldList())
        DBComboBox1.Items().Add(f->FieldName());
    CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields(0).FieldName() : "";
    ParametersValues.clear();
    for (const velta::db::Param& p : MTable.Params())
        ParametersValues.push_back(p.value);
    // B_OKClick starts from this copy each time, so a refused attempt leaves nothing behind for
    // the next one.
    sql_.assign(MTable.SQL().begin(), MTable.SQL().end());
    if (!Q_Criterio.Active())
        Q_Criterio.Open();
    // Attached after the open, when the field is there to be found, and before the dialog can
    // change an operator.
    Q_Criterio.FieldByName("OPERADOR").OnChange = [this](velta::db::Field& f) {
        OPERADORChange(f);
    };
    ShowModal();
}

// Row 0, value 1 gives "FILTRO2_0_1". If the list already has that parameter, for instance from a
// filter applied earlier, the name becomes "FILTRO2_0_1_".
std::string TF_FiltroGlobal2::NomeParametro(int linha, int valor) const {
    std::string nome = "FILTRO2_" + std::to_string(linha) + "_" + std::to_string(valor);
    // Never one of the list's own parameters.
    while (MTable_ != nullptr && MTable_->Params().FindParam(nome) != nullptr)
        nome += "_";
    return nome;
}

// Moves the cursor through all the rows, so pending edits must be posted first. An operator
// missing from the table throws. On false the lines and parameters may be half filled, and the
// caller must discard them.
bool TF_FiltroGlobal2::MontaLinhas(std::vector<std::string>& linhas,
                                   std::vector<TParametro>& parametros) {
    int linha = 0;
    for (Q_Criterio.First(); !Q_Criterio.Eof(); Q_Criterio.Next(), ++linha) {
        const std::string campo = Texto(Q_Criterio, "CAMPO");
        const std::string nomeOperador = Texto(Q_Criterio, "OPERADOR");
        const TOperador* operador = Operador(nomeOperador);
        if (operador == nullptr)
            throw velta::rtl::EDatabaseError("Operador desconhecido: " + nomeOperador);
        const velta::db::Field* f = MTable_->FindField(campo);
        const FieldType tipo = f != nullptr ? f->DataType() : FieldType::String;

        // A value of the field's kind: a date read in the short date format
        // (that day at 00:00), a number when it reads as one.
        auto valor = [&](const std::string& texto) -> std::optional<Variant> {
            if (tipo == FieldType::DateTime) {
                velta::rtl::TDateTime data = 0;
                if (!velta::rtl::TryStrToDate(texto, data)) {
                    MessageBox("Data Inválida!\n\rFormato válido : DD/MM/AAAA", "Erro",
                               MB_OK | MB_ICONERROR);
                    return std::nullopt;
                }
                return Variant::FromDateTime(velta::rtl::DateOf(data));
            }
            // Text that does not read as a number is still bound, as text, and it is left to the
            // test statement to accept or refuse it.
            double numero = 0;
            if ((tipo == FieldType::Float || tipo == FieldType::Integer) &&
                velta::rtl::TryStrToFloat(texto, numero))
                return Variant(numero);
            return Variant(texto);
        };
        auto parametro = [&](int n, Variant v) {
            const std::string nome = NomeParametro(linha, n);
            parametros.push_back({nome, std::move(v)});
            return ":" + nome;
        };

        const std::string valor1 = Texto(Q_Criterio, "VALOR1");
        std::string parte;
        if (nomeOperador == "INICIADO" || nomeOperador == "FINALIZADO" ||
            nomeOperador == "CONTENDO") {
            // With "ANA" typed, INICIADO binds "ANA%", FINALIZADO "%ANA" and CONTENDO "%ANA%". The
            // value goes as text whatever the field's type.
            const std::string antes = nomeOperador == "INICIADO" ? "" : "%";
            const std::string depois = nomeOperador == "FINALIZADO" ? "" : "%";
            parte = parametro(1, Variant(antes + valor1 + depois));
        } else if (nomeOperador == "ENTRE") {
            const auto de = valor(valor1);
            // The second value is read only if the first one was good, so two bad dates show one
            // message.
            const auto ate = de ? valor(Texto(Q_Criterio, "VALOR2")) : std::nullopt;
            if (!ate)
                return false;
            parte = parametro(1, *de) + " AND " + parametro(2, *ate);
        } else if (nomeOperador == "DENTRO") {
            int n = 0;
            for (const std::string& elemento : SeparaTexto(valor1, ",")) {
                const auto v = valor(velta::rtl::Trim(elemento));
                if (!v)
                    return false;
                const std::string separador = n == 0 ? "(" : ", ";
                // Raised before naming the parameter, so numbering starts at 1: "3,5" in row 2
                // gives "(:FILTRO2_2_1, :FILTRO2_2_2)".
                ++n;
                parte += separador + parametro(n, *v);
            }
            parte += ")";
        } else if (nomeOperador != "NULO") {
            const auto v = valor(valor1);
            if (!v)
                return false;
            parte = parametro(1, *v);
        }

        // The marker goes in with the first row, so that the next filter can find this section and
        // replace it. With no rows neither line is written and the list ends up unfiltered.
        if (linha == 0) {
            linhas.emplace_back(MarcadorWhere);
            linhas.emplace_back("WHERE ");
        }
        // The first row's connector is ignored. No parentheses are added, so SQL precedence holds:
        // A OU B E C means A OR (B AND C).
        const std::string conector =
            linha == 0 ? "" : (Texto(Q_Criterio, "CONECTOR") == "OU" ? "OR" : "AND");
        linhas.push_back(conector + "  " + ColunaEntreAspas(campo) + " " + operador->sql + " " +
                         parte);
    }
    return true;
}

void TF_FiltroGlobal2::B_OKClick(Component* Sender) {
    (void)Sender;
    Q_Criterio.CheckBrowseMode();
    std::vector<std::string> linhas = sql_;
    std::vector<std::string> ordem;
    // The order lines must be set aside before the WHERE cut below, which drops everything from
    // its marker to the end.
    if (const int i = UltimaLinhaCom(linhas, MarcadorOrderBy); i >= 0) {
        ordem.assign(linhas.begin() + i, linhas.end());
        linhas.resize(static_cast<std::size_t>(i));
    }
    if (const int i = UltimaLinhaCom(linhas, MarcadorWhere); i >= 0)
        linhas.resize(static_cast<std::size_t>(i));

    std::vector<TParametro> parametros;
    bool passou = false;
    try {
        if (!MontaLinhas(linhas, parametros))
            velta::rtl::Abort();
        std::vector<std::string> teste = linhas;
        // With rows the WHERE is already there and the extra condition joins by AND; without rows
        // it has to bring its own WHERE.
        teste.emplace_back(Q_Criterio.IsEmpty() ? "WHERE 1 = 0" : "AND 1 = 0");
        QryTeste.Close();
        QryTeste.SQL().Assign(teste);
        // Parameters shared with the list take its type and value. The criteria's own are never
        // found there, thanks to NomeParametro, and are filled in the next loop.
        for (velta::db::Param& p : QryTeste.Params()) {
            if (const velta::db::Param* dono = MTable_->Params().FindParam(p.name)) {
                p.dataType = dono->dataType;
                p.SetValue(dono->value);
            }
        }
        for (const TParametro& p : parametros)
            QryTeste.ParamByName(p.nome).SetValue(p.valor);
        QryTeste.Open();
        QryTeste.Close();
        passou = true;
    } catch (const velta::rtl::EAbort&) {
        // The message about the date has already been shown, so this leaves without the general
        // one below. No modal result is set.
        throw;
    } catch (const std::exception&) {
        QryTeste.Close();
    }
    if (!passou) {
        MessageBox("Erro no Critério de Seleção!", "Erro", MB_OK | MB_ICONERROR);
        return;
    }

    // The order returns only now, because the test condition had to follow directly after the
    // criteria.
    linhas.insert(linhas.end(), ordem.begin(), ordem.end());
    MTable_->Close();
    MTable_->SQL().Assign(linhas);
    // The parameters can be reached by name only once the new SQL is assigned, and they need their
    // values before the open.
    for (const TParametro& p : parametros)
        MTable_->ParamByName(p.nome).SetValue(p.valor);
    MTable_->Open();
    // Set after the open, so a list that fails to open does not count as filtered.
    OK = true;
    SetModalResult(mrOk);
}

VELTA_REGISTER_FORM(TF_FiltroGlobal2)
