#include "receivables/instructions/U_Instrucao_Titulo.h"

#include <cmath>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_Filter.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/instructions/RegrasInstrucao.h"
#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.h"
#include "receivables/settlement/ConferenciaTitulos.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::instrucoes;

TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace {

constexpr const char* kNenhum = "< Nenhum >";
constexpr const char* kInvalida = "Instrução cobrança inválida !";
// Key lists: titles of "Pesquisar e Incluir", titles instructed in a return,
// titles already in the working list.
constexpr int kChaveIncluidos = 0;
constexpr int kChaveDevolucao = 5;
constexpr int kChaveLista = 6;

const char* const kColunasTitulo =
    "SELECT /*PRG# 8010*/ T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\","
    "       T.CODIGO_EMPRESA \"Codigo Empresa\", E.CODIGO_ESPECIE \"Especie\",";
const char* const kColunasTitulo2 =
    "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\","
    "       T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\","
    "       T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO,"
    "       T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\","
    "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
    "  FROM VELTA_FIN.V_TITULO_RECEBER T\n"
    "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO E\n"
    "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n";
const char* const kFiltroTitulo =
    " WHERE T.DATA_BAIXA IS NULL\n"
    "   AND (T.CODIGO_EMPRESA = :empresa OR :empresa = 0)\n"
    "   AND (T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local OR :codigo_empresa_local = 0)";

std::string SqlTitulos(const std::string& extra = {}) {
    return std::string(kColunasTitulo) +
           " VELTA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER) \"Favorecido\"," +
           kColunasTitulo2 + kFiltroTitulo + extra;
}

std::string SqlPastasFechadas() {
    return std::string(kColunasTitulo) +
           " SUBSTR(VELTA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40)"
           " \"Favorecido\"," +
           kColunasTitulo2 +
           "  JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
           "T.ID_ESPECIE_COBRANCA\n" +
           kFiltroTitulo +
           "\n   AND NVL(E.REMESSA_BANCARIA, 0) = 1 AND EC.TIPO = 'CO'"
           "\n   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER"
           "  FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
           "  JOIN VELTA_VEN.ITEM_ROMANEIO I ON I.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
           "  JOIN VELTA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = I.SEQUENCIAL_ROMANEIO"
           " WHERE RO.DATA_BAIXA IS NOT NULL)"
           "\n   AND NOT EXISTS (SELECT 1 FROM VELTA_FIN.INSTRUCAO_TITULO IT"
           "  JOIN VELTA_FIN.INSTRUCAO_COBRANCA IC"
           "    ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA"
           " WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
           "   AND IC.GERA_REMESSA = 1)";
}

void PoeInstrucao(Control& c, WinControl& pai, int x, int y, int w, int h = 21) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

void RotuloInstrucao(Label& l, WinControl& pai, const char* texto, int x, int y, int w) {
    PoeInstrucao(l, pai, x, y + 4, w, 13);
    l.SetCaption(texto);
}

std::string Texto(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

double Numero(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}

rtl::Currency Quantia(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr ? rtl::Currency() : rtl::CurrencyOf(f->Value());
}

// A complement as a number: "1.234,56" (grouped, decimal comma) or
// "1234.5" (plain decimal).
double NumeroComplemento(std::string texto) {
    if (texto.find(',') != std::string::npos) {
        std::string sem;
        for (char c : texto)
            if (c != '.')
                sem += c;
        texto = sem;
    } else {
        for (char& c : texto)
            if (c == '.')
                c = ',';
    }
    return rtl::StrToFloatDef(rtl::Trim(texto), 0);
}

void Permissao(const std::string& descricao) {
    MessageBox("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                   "\", não tem permissão na instrução de cobrança: \"" + descricao +
                   "\".  Por favor, verifique",
               ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

TF_Instrucao_Titulo::TF_Instrucao_Titulo(Component* AOwner, std::string name)
    : TF_Single_Form(AOwner, std::move(name)) {
    SetCaption("Instruções");
    SetBounds(0, 0, 900, 640);
    MontaBotaoBarra(ToolBar1, B_Confirmar, "&Confirmar", "Confirma as instruções da lista");
    B_Confirmar.OnClick = Bind(this, &TF_Instrucao_Titulo::B_ConfirmarClick);
    ConfiguraTela();

    for (db::Query* q : {&Q_Titulo, &Q_Empresa, &Q_Parametro, &Q_Parametros_Financeiro})
        q->SetDatabaseName("Data_Base");
    Q_Titulo.SQL().SetText(SqlTitulos());
    Q_Titulo.AfterOpen = [](db::Dataset& d) {
        if (db::Field* f = d.FindField("Valor"))
            f->SetDisplayFormat(",0.00");
    };
    Q_Empresa.SQL().SetText(
        "SELECT /*PRG# 8010*/ CODIGO_EMPRESA,"
        "       '(' || CASE WHEN CODIGO_EMPRESA < 10 THEN '0' END || CODIGO_EMPRESA || ') ' ||"
        "       RAZAO_SOCIAL NOME"
        "  FROM VELTA_FIS.EMPRESA WHERE VELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"
        " UNION ALL SELECT 0, '<Todas>' FROM DUAL ORDER BY 2");
    Q_Parametro.SQL().SetText(
        "SELECT /*PRG# 8010*/ CODIGO_INSTRUCAO_COBRANCA FROM VELTA_FIN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :empresa");
    Q_Parametros_Financeiro.SQL().SetText(
        "SELECT /*PRG# 8010*/ CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL,"
        "       INSTRUCAO_PARCIAL_DEPOSITO, INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO,"
        "       CLASSIFICACAO_COM_ENVIO, DEVOLUCAO_OUTRA_VENDA_C_ENVIO,"
        "       DEVOLUCAO_OUTRA_VENDA_S_ENVIO"
        "  FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa");
    using velta::db::FieldType;
    for (const auto& [campo, tipo, tamanho] :
         {std::tuple{"SEQUENCIAL_TITULO_RECEBER", FieldType::Float, 0},
          std::tuple{"NUMERO_TITULO", FieldType::String, 30},
          std::tuple{"NUMERO_TITULO_BANCO", FieldType::String, 30},
          std::tuple{"DATA_VENCIMENTO", FieldType::DateTime, 0},
          std::tuple{"VALOR", FieldType::Float, 0}, std::tuple{"FAVORECIDO", FieldType::String, 40},
          std::tuple{"CODIGO_INSTRUCAO_COBRANCA", FieldType::Float, 0},
          std::tuple{"DATA", FieldType::DateTime, 0}, std::tuple{"USUARIO", FieldType::String, 30},
          std::tuple{"COMPLEMENTO", FieldType::String, 30},
          std::tuple{"DESCRICAO_INSTRUCAO", FieldType::String, 40},
          std::tuple{"ID_ESPECIE_COBRANCA", FieldType::Float, 0},
          std::tuple{"OBSERVACAO", FieldType::String, 1024},
          std::tuple{"SEQUENCIAL_CONTA_CORRENTE", FieldType::Float, 0}})
        Q_Instrucao.AddFieldDef(campo, tipo, tamanho);

    detalhe_ = Create<TF_Instrucao_Titulo_Detalhe>(this);
    F_Instrucao_Titulo_Detalhe = detalhe_;
    for (DBEdit* e : {&detalhe_->DBEdit1})
        e->SetDataSource(&DSQ_Instrucao);
    detalhe_->DBMemo1.SetDataSource(&DSQ_Instrucao);
    detalhe_->DBDateEdit1.SetDataSource(&DSQ_Instrucao);

    sql_anterior_titulo = Q_Titulo.SQL().Text();
    sql_apos_pesquisa = sql_anterior_titulo;
    Q_Empresa.Open();
    DBLookupComboBox1.SetKeyValue(rtl::Variant(0));
    OnShow = Bind(this, &TF_Instrucao_Titulo::FormShow);
    OnCloseQuery = [this](Component* s, bool& c) { FormCloseQuery(s, c); };
    F_Instrucao_Titulo = this;
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
    if (F_Instrucao_Titulo_Detalhe == detalhe_)
        F_Instrucao_Titulo_Detalhe = nullptr;
    if (F_Instrucao_Titulo == this)
        F_Instrucao_Titulo = nullptr;
}

void TF_Instrucao_Titulo::ConfiguraTela() {
    WinControl& p = *this;
    RotuloInstrucao(Label1, p, "Instrução", 8, 44, 70);
    PoeInstrucao(Edit_Instrucao, p, 80, 44, 60);
    PoeInstrucao(b_instrucao, p, 144, 44, 21);
    PoeInstrucao(Lb_Instrucao, p, 170, 48, 300, 13);
    RotuloInstrucao(Label2, p, "Espécie", 8, 70, 70);
    PoeInstrucao(Edit_Especie, p, 80, 70, 60);
    PoeInstrucao(b_especie, p, 144, 70, 21);
    PoeInstrucao(Lb_Especie, p, 170, 74, 300, 13);
    PoeInstrucao(pnlMoraMulta, p, 480, 40, 400, 24);
    RotuloInstrucao(lblMoraDiaria, pnlMoraMulta, "Mora Diária", 4, 2, 70);
    PoeInstrucao(lblMoraDiariaValor, pnlMoraMulta, 80, 6, 80, 13);
    RotuloInstrucao(lblMulta, pnlMoraMulta, "Multa", 180, 2, 40);
    PoeInstrucao(lblMultaValor, pnlMoraMulta, 224, 6, 80, 13);
    PoeInstrucao(pnlContaCorrente, p, 480, 66, 400, 74);
    RotuloInstrucao(Label3, pnlContaCorrente, "Empresa Local", 4, 2, 80);
    PoeInstrucao(EdtEmpresaLocal, pnlContaCorrente, 90, 2, 50);
    PoeInstrucao(b_pesquisaEmpresaLocal, pnlContaCorrente, 144, 2, 21);
    PoeInstrucao(lblDescricaoEmpresaLocal, pnlContaCorrente, 170, 6, 226, 13);
    RotuloInstrucao(Label4, pnlContaCorrente, "Conta Corrente", 4, 28, 80);
    PoeInstrucao(EdtContaCorrente, pnlContaCorrente, 90, 28, 70);
    PoeInstrucao(b_pesquisaContaCorrente, pnlContaCorrente, 164, 28, 21);
    PoeInstrucao(lblDescricaoContaCorrente, pnlContaCorrente, 190, 32, 206, 13);
    PoeInstrucao(lblDescricaoBanco, pnlContaCorrente, 4, 56, 190, 13);
    PoeInstrucao(lblDescricaoAgencia, pnlContaCorrente, 200, 56, 196, 13);

    PoeInstrucao(ComboBox1, p, 8, 100, 150);
    ComboBox1.SetStyle(ComboBoxStyle::csDropDownList);
    PoeInstrucao(ComboBox2, p, 162, 100, 90);
    ComboBox2.SetStyle(ComboBoxStyle::csDropDownList);
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2.Items().Add(o);
    PoeInstrucao(Word_Search, p, 256, 100, 200);
    Word_Search.SetCharCase(EditCharCase::ecUpperCase);
    PoeInstrucao(rgCaso, p, 8, 126, 300, 38);
    rgCaso.SetColumns(3);
    rgCaso.Items().Assign({"&Maiúsculas", "Mi&núsculas", "&Idêntico"});
    rgCaso.SetItemIndex(0);
    RotuloInstrucao(Label5, p, "Empresa", 316, 136, 50);
    PoeInstrucao(DBLookupComboBox1, p, 370, 136, 200);
    DBLookupComboBox1.SetListSource(&DS_Empresa);
    DBLookupComboBox1.SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1.SetListField("NOME");
    PoeInstrucao(cbPeriodo, p, 8, 170, 70);
    cbPeriodo.SetCaption("Período");
    cbPeriodo.OnClick = Bind(this, &TF_Instrucao_Titulo::cbPeriodoClick);
    PoeInstrucao(DateEdit1, p, 80, 170, 100);
    PoeInstrucao(DateEdit2, p, 184, 170, 100);
    PoeInstrucao(rgData, p, 290, 164, 200, 34);
    rgData.SetColumns(2);
    rgData.Items().Assign({"Vencimento", "Emissão"});
    rgData.SetItemIndex(0);
    PoeInstrucao(cbPastasFechadas, p, 8, 204, 230);
    cbPastasFechadas.SetCaption("Todos os Títulos de Pastas Fechadas");
    cbPastasFechadas.OnClick = Bind(this, &TF_Instrucao_Titulo::cbPastasFechadasClick);
    PoeInstrucao(cbEspecieTitulo, p, 244, 204, 70);
    cbEspecieTitulo.SetCaption("Espécie");
    cbEspecieTitulo.OnClick = Bind(this, &TF_Instrucao_Titulo::cbEspecieTituloClick);
    PoeInstrucao(Edit_EspecieTitulo, p, 318, 204, 50);
    PoeInstrucao(b_especieTitulo, p, 372, 204, 21);
    PoeInstrucao(Lb_EspecieTitulo, p, 398, 208, 200, 13);
    for (Control* c :
         {static_cast<Control*>(&DateEdit1), static_cast<Control*>(&DateEdit2),
          static_cast<Control*>(&rgData), static_cast<Control*>(&cbEspecieTitulo),
          static_cast<Control*>(&Edit_EspecieTitulo), static_cast<Control*>(&b_especieTitulo),
          static_cast<Control*>(&Lb_EspecieTitulo)})
        c->SetVisible(false);
    PoeInstrucao(B_Pesquisar, p, 600, 100, 130, 25);
    B_Pesquisar.SetCaption("&Pesquisar");
    B_Pesquisar.OnClick = Bind(this, &TF_Instrucao_Titulo::B_PesquisarClick);
    PoeInstrucao(B_PesquisarIncluir, p, 600, 130, 130, 25);
    B_PesquisarIncluir.SetCaption("Pesquisar e &Incluir");
    B_PesquisarIncluir.OnClick = Bind(this, &TF_Instrucao_Titulo::B_PesquisarIncluirClick);
    PoeInstrucao(B_SelecionarTodos, p, 740, 100, 130, 25);
    B_SelecionarTodos.SetCaption("Selecionar &Todos");
    B_SelecionarTodos.OnClick = Bind(this, &TF_Instrucao_Titulo::B_SelecionarTodosClick);

    PoeInstrucao(DBGrid1, p, 8, 236, 780, 170);
    DBGrid1.SetDataSource(&DS_Titulo);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetOptions(DBGrid1.Options() | dgMultiSelect);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"Codigo Empresa", "Empresa", 62}, std::tuple{"Chave", "Chave", 60},
          std::tuple{"Especie", "Esp.", 40}, std::tuple{"Numero", "Número", 80},
          std::tuple{"NUMERO_TITULO_BANCO", "No Titulo Banco", 100},
          std::tuple{"Favorecido", "Favorecido", 220}, std::tuple{"Vencimento", "Vencimento", 75},
          std::tuple{"Valor", "Valor", 80}})
        DBGrid1.AddColumn(campo, titulo, largura);
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { OrdenaTitulos(c.FieldName); };
    DBGrid1.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_INSERT && B_Adiciona.Enabled())
            B_AdicionaClick(s);
    };
    PoeInstrucao(B_Adiciona, p, 796, 236, 90, 25);
    B_Adiciona.SetCaption("&Adiciona");
    B_Adiciona.OnClick = Bind(this, &TF_Instrucao_Titulo::B_AdicionaClick);
    PoeInstrucao(B_Remove, p, 796, 414, 90, 25);
    B_Remove.SetCaption("&Remove");
    B_Remove.OnClick = Bind(this, &TF_Instrucao_Titulo::B_RemoveClick);
    PoeInstrucao(DBGrid2, p, 8, 414, 780, 170);
    DBGrid2.SetDataSource(&DSQ_Instrucao);
    DBGrid2.SetReadOnly(true);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"SEQUENCIAL_TITULO_RECEBER", "Chave", 60},
          std::tuple{"NUMERO_TITULO", "Número", 80},
          std::tuple{"NUMERO_TITULO_BANCO", "No Título Banco", 100},
          std::tuple{"DATA_VENCIMENTO", "Vencimento", 75}, std::tuple{"VALOR", "Valor", 80},
          std::tuple{"DESCRICAO_INSTRUCAO", "Instrução", 150},
          std::tuple{"COMPLEMENTO", "Complemento", 90},
          std::tuple{"OBSERVACAO", "Observação", 140}})
        DBGrid2.AddColumn(campo, titulo, largura);
    DBGrid2.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) {
        if (k == VK_DELETE && (sh & ssCtrl) && B_Remove.Enabled())
            B_RemoveClick(s);
    };
    RotuloInstrucao(Label6, p, "Total", 600, 588, 40);
    PoeInstrucao(lbTotal, p, 644, 592, 140, 13);

    for (SpeedButton* b : {&b_instrucao, &b_especie, &b_pesquisaEmpresaLocal,
                           &b_pesquisaContaCorrente, &b_especieTitulo})
        b->SetGlyph("search");
    Edit_Instrucao.OnExit = Bind(this, &TF_Instrucao_Titulo::Edit_InstrucaoExit);
    Edit_Instrucao.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3)
            b_instrucaoClick(s);
    };
    b_instrucao.OnClick = Bind(this, &TF_Instrucao_Titulo::b_instrucaoClick);
    Edit_Especie.OnExit = Bind(this, &TF_Instrucao_Titulo::Edit_EspecieExit);
    Edit_Especie.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3 && b_especie.Enabled())
            b_especieClick(s);
    };
    b_especie.OnClick = Bind(this, &TF_Instrucao_Titulo::b_especieClick);
    EdtEmpresaLocal.OnExit = Bind(this, &TF_Instrucao_Titulo::EdtEmpresaLocalExit);
    EdtEmpresaLocal.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3)
            b_pesquisaEmpresaLocalClick(s);
    };
    b_pesquisaEmpresaLocal.OnClick = Bind(this, &TF_Instrucao_Titulo::b_pesquisaEmpresaLocalClick);
    EdtContaCorrente.OnExit = Bind(this, &TF_Instrucao_Titulo::EdtContaCorrenteExit);
    b_pesquisaContaCorrente.OnClick =
        Bind(this, &TF_Instrucao_Titulo::b_pesquisaContaCorrenteClick);
    b_especieTitulo.OnClick = [this](Component*) {
        Owned<TF_PesquisaGlobal> p(Create<TF_PesquisaGlobal>(this));
        p->Query.SQL().SetText(
            "SELECT /*PRG# 8010*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\""
            "  FROM VELTA_FIN.ESPECIE_TITULO ORDER BY 1");
        p->ResultField = 2;
        p->WordSearch = false;
        const rtl::Variant v = p->Open();
        if (v.IsNullOrEmpty())
            return;
        Edit_EspecieTitulo.SetText(v.AsString());
        Edit_EspecieTitulo.OnExit(&Edit_EspecieTitulo);
    };
    Edit_EspecieTitulo.OnExit = [this](Component*) {
        const rtl::Variant d =
            RetornaValorCampo("VELTA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                              rtl::Variant(rtl::Trim(Edit_EspecieTitulo.Text())));
        Lb_EspecieTitulo.SetCaption(d.IsNullOrEmpty() ? "" : d.AsString());
    };
}

void TF_Instrucao_Titulo::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    pnlContaCorrente.SetVisible(false);
    for (int chave : {kChaveIncluidos, kChaveDevolucao, kChaveLista})
        LimpaClausulaIn(chave);
    if (!devolucao) {
        Lb_Instrucao.SetCaption(kNenhum);
        AbreTitulos(sql_anterior_titulo, false);
    }
    Lb_Especie.SetCaption(kNenhum);
    ComboBox1.Items().Clear();
    if (Q_Titulo.Active())
        for (int i = 0; i < Q_Titulo.FieldCount(); ++i)
            ComboBox1.Items().Add(Q_Titulo.Fields(i).FieldName());
    ComboBox1.SetItemIndex(ComboBox1.Items().Count() > 4 ? 4 : 0);
    ComboBox2.SetItemIndex(0);
    CriaListaTrabalho();
    B_Remove.SetEnabled(false);
    B_Confirmar.SetEnabled(false);
    const rtl::Variant empresa = EmpresaAtual();
    for (db::Query* q : {&Q_Parametro, &Q_Parametros_Financeiro}) {
        if (q == &Q_Parametros_Financeiro && !devolucao)
            continue;
        q->Close();
        q->ParamByName("empresa").SetValue(empresa);
        q->Open();
    }
    AtualizaMoraMulta();
}

void TF_Instrucao_Titulo::CriaListaTrabalho() {
    Q_Instrucao.Close();
    Q_Instrucao.CreateDataSet();
    if (db::Field* f = Q_Instrucao.FindField("VALOR"))
        f->SetDisplayFormat(",0.00");
}

void TF_Instrucao_Titulo::b_instrucaoClick(Component*) {
    Owned<TF_PesquisaGlobal2> p(Create<TF_PesquisaGlobal2>(this));
    std::string sql =
        "SELECT /*PRG# 8010*/ UPPER(DESCRICAO) \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\""
        "  FROM VELTA_FIN.INSTRUCAO_COBRANCA"
        " WHERE VELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1";
    db::Params parametros;
    const db::Field* limite = Q_Parametro.Active() && !Q_Parametro.IsEmpty()
                                  ? &Q_Parametro.FieldByName("CODIGO_INSTRUCAO_COBRANCA")
                                  : nullptr;
    if (limite != nullptr && !limite->IsNull()) {
        sql += " AND CODIGO_INSTRUCAO_COBRANCA <= :limite";
        parametros.CreateParam("limite").SetAsFloat(limite->AsFloat());
    }
    const rtl::Variant v = p->Open(sql + " ORDER BY 1", 2, 1, 1, pgStyle::pgWordSearch, parametros);
    if (v.IsNullOrEmpty())
        return;
    Edit_Instrucao.SetText(rtl::FloatToStr(v.AsFloat()));
    Edit_InstrucaoExit(&Edit_Instrucao);
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit(Component*) {
    // Moving the focus from here leaves the field again: once is enough.
    if (saindo_instrucao_)
        return;
    saindo_instrucao_ = true;
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{saindo_instrucao_};
    Lb_Instrucao.SetCaption(kNenhum);
    const std::string codigo = rtl::Trim(Edit_Instrucao.Text());
    if (codigo.empty())
        return;
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(rtl::StrToFloat(codigo));
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 8010*/ CAMPO_MODIFICACAO, DESCRICAO,"
        "       VELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:CODIGO) PERMISSAO"
        "  FROM VELTA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO",
        p);
    if (!linha) {
        MessageBox(kInvalida, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        Edit_Instrucao.SetFocus();
        rtl::Abort();
    }
    if (linha->Field("PERMISSAO").AsFloat() == 0) {
        Permissao(linha->Field("DESCRICAO").AsString());
        rtl::Abort();
    }
    Lb_Instrucao.SetCaption(linha->Field("DESCRICAO").AsString());
    ConfiguraEspecie();
}

std::string TF_Instrucao_Titulo::BaseTitulos() const {
    if (cbPeriodo.Checked())
        return SqlTitulos(rgData.ItemIndex() == 1
                              ? "\n   AND T.DATA_EMISSAO BETWEEN :data_inicial AND :data_final"
                              : "\n   AND T.DATA_VENCIMENTO BETWEEN :data_inicial AND :data_final");
    if (cbPastasFechadas.Checked())
        return SqlPastasFechadas() +
               (cbEspecieTitulo.Checked() ? "\n   AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE" : "");
    return sql_anterior_titulo;
}

namespace {

// The filter value of the last search, bound wherever a text uses it.
std::string ValorFiltro(const TF_Instrucao_Titulo& t) {
    if (t.ComboBox1.ItemIndex() < 0 || t.ComboBox2.ItemIndex() < 0)
        return {};
    return MontaFiltro(t.ComboBox1.Items()[t.ComboBox1.ItemIndex()],
                       t.ComboBox2.Items()[t.ComboBox2.ItemIndex()], t.Word_Search.Text(),
                       t.rgCaso.ItemIndex())
        .valor;
}

std::string LinhaFiltro(const TF_Instrucao_Titulo& t) {
    if (t.ComboBox1.ItemIndex() < 0 || t.ComboBox2.ItemIndex() < 0)
        return {};
    return MontaFiltro(t.ComboBox1.Items()[t.ComboBox1.ItemIndex()],
                       t.ComboBox2.Items()[t.ComboBox2.ItemIndex()], t.Word_Search.Text(),
                       t.rgCaso.ItemIndex())
        .linha;
}

void Liga(TF_Instrucao_Titulo& t, db::Query& q, double pedido) {
    db::Params& p = q.Params();
    auto poe = [&](const char* nome, auto&& atribui) {
        if (db::Param* x = p.FindParam(nome))
            atribui(*x);
    };
    const rtl::Variant& empresa = t.DBLookupComboBox1.KeyValue();
    poe("empresa",
        [&](db::Param& x) { x.SetAsFloat(empresa.IsNullOrEmpty() ? 0 : empresa.AsFloat()); });
    poe("codigo_empresa_local", [&](db::Param& x) {
        const std::string local = rtl::Trim(t.EdtEmpresaLocal.Text());
        x.SetAsFloat(t.pnlContaCorrente.Visible() && !local.empty() ? rtl::StrToFloat(local) : 0);
    });
    if (t.cbPeriodo.Checked()) {
        poe("data_inicial", [&](db::Param& x) { x.SetAsDateTime(std::floor(t.DateEdit1.Date())); });
        poe("data_final", [&](db::Param& x) { x.SetAsDateTime(std::floor(t.DateEdit2.Date())); });
    }
    if (t.cbEspecieTitulo.Checked())
        poe("CODIGO_ESPECIE",
            [&](db::Param& x) { x.SetAsString(rtl::Trim(t.Edit_EspecieTitulo.Text())); });
    poe("valor_filtro", [&](db::Param& x) { x.SetAsString(ValorFiltro(t)); });
    poe("SEQUENCIAL_PEDIDO", [&](db::Param& x) { x.SetAsFloat(pedido); });
}

}  // namespace

void TF_Instrucao_Titulo::AbreTitulos(const std::string& sql, bool exclui) {
    LimpaClausulaIn(kChaveLista);
    std::string texto = sql;
    if (exclui && !Q_Instrucao.IsEmpty()) {
        std::vector<rtl::Variant> chaves;
        for (Q_Instrucao.First(); !Q_Instrucao.Eof(); Q_Instrucao.Next())
            chaves.push_back(Q_Instrucao.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
        GravaClausulaIn(kChaveLista, chaves);
        texto =
            "SELECT * FROM ( " + sql +
            " ) \nWHERE \"Chave\" not IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 6)";
    }
    Q_Titulo.Close();
    Q_Titulo.SQL().SetText(texto);
    Liga(*this, Q_Titulo, pedido_devolucao_);
    Q_Titulo.Open();
}

void TF_Instrucao_Titulo::Atualiza() {
    if (devolucao)
        return;
    AbreTitulos("SELECT * FROM ( " + sql_apos_pesquisa + " ) ", true);
}

void TF_Instrucao_Titulo::B_PesquisarClick(Component*) {
    if (devolucao)
        return;
    const std::string texto =
        std::string("SELECT * FROM (") + BaseTitulos() + ")\n" + kMarcaWhere + "\n" + kMarcaOrderBy;
    sql_apos_pesquisa = TrocaWhere(texto, LinhaFiltro(*this));
    Atualiza();
}

void TF_Instrucao_Titulo::B_PesquisarIncluirClick(Component* Sender) {
    LimpaClausulaIn(kChaveLista);
    if (devolucao)
        return;
    const std::string base = BaseTitulos();
    sql_apos_pesquisa =
        "SELECT * FROM (" + base +
        ") WHERE \"Chave\" IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)";
    sql_apos_pesquisa2 = TrocaWhere(
        "SELECT * FROM (" + base + ")\n" + kMarcaWhere + "\n" + kMarcaOrderBy, LinhaFiltro(*this));
    db::Query auxiliar;
    auxiliar.SetDatabaseName("Data_Base");
    std::string texto = "SELECT * FROM ( " + sql_apos_pesquisa2 + " ) ";
    if (!Q_Instrucao.IsEmpty()) {
        std::vector<rtl::Variant> chaves;
        for (Q_Instrucao.First(); !Q_Instrucao.Eof(); Q_Instrucao.Next())
            chaves.push_back(Q_Instrucao.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
        GravaClausulaIn(kChaveLista, chaves);
        texto += "\nWHERE \"Chave\" not IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 6)";
    }
    auxiliar.SQL().SetText(texto);
    Liga(*this, auxiliar, pedido_devolucao_);
    auxiliar.Open();
    const bool achou = !auxiliar.IsEmpty();
    for (auxiliar.First(); !auxiliar.Eof(); auxiliar.Next())
        InsereClausulaIn(kChaveIncluidos, auxiliar.FieldByName("Chave").Value());
    AbreTitulos(sql_apos_pesquisa, true);
    if (achou) {
        B_SelecionarTodosClick(Sender);
        B_AdicionaClick(Sender);
    }
}

void TF_Instrucao_Titulo::OrdenaTitulos(const std::string& campo) {
    ScopedCursor ampulheta(crHourGlass);
    const std::string texto = OrdenaPor(Q_Titulo.SQL().Text(), campo);
    Q_Titulo.Close();
    Q_Titulo.SQL().SetText(texto);
    Liga(*this, Q_Titulo, pedido_devolucao_);
    Q_Titulo.Open();
}

void TF_Instrucao_Titulo::B_SelecionarTodosClick(Component*) {
    if (!Q_Titulo.Active())
        return;
    DBGrid1.ClearSelection();
    for (Q_Titulo.First(); !Q_Titulo.Eof(); Q_Titulo.Next())
        DBGrid1.SetCurrentRowSelected(true);
    Q_Titulo.First();
}

bool TF_Instrucao_Titulo::LeInstrucao(std::string& tipoComplemento, bool& complemento) {
    const std::string codigo = rtl::Trim(Edit_Instrucao.Text());
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(rtl::StrToFloatDef(codigo, -1));
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 8010*/ GERA_REMESSA, DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO,"
        "       VELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:CODIGO) PERMISSAO"
        "  FROM VELTA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO",
        p);
    if (!linha) {
        MessageBox(kInvalida, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        if (Edit_Instrucao.CanFocus())
            Edit_Instrucao.SetFocus();
        return false;
    }
    if (linha->Field("PERMISSAO").AsFloat() == 0) {
        Permissao(linha->Field("DESCRICAO").AsString());
        return false;
    }
    const rtl::Variant& t = linha->Field("TIPO_COMPLEMENTO");
    tipoComplemento = t.IsNullOrEmpty() ? std::string() : rtl::Trim(t.AsString());
    const rtl::Variant& c = linha->Field("COMPLEMENTO");
    complemento = !c.IsNullOrEmpty() && c.AsFloat() == 1;
    return true;
}

void TF_Instrucao_Titulo::PreparaLinha(const std::string& tipoComplemento, bool complemento) {
    Q_Instrucao.Append();
    DBEdit& campo = detalhe_->DBEdit1;
    campo.SetEditMask("");
    if (complemento) {
        campo.SetEnabled(true);
        campo.SetColor(clWindow);
        campo.SetReadOnly(tipoComplemento == "V");
        if (tipoComplemento == "D")
            campo.SetEditMask("99/99/0000");
        if (tipoComplemento == "V")
            Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(".");
    } else {
        Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(".");
        campo.SetEnabled(false);
        campo.SetColor(clMenu);
    }
    if (devolucao)
        Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(ComplementoRetorno());
}

void TF_Instrucao_Titulo::PreencheLinha(const std::string& data, const std::string& complemento,
                                        const std::string& observacao, bool especie) {
    db::MemTable& l = Q_Instrucao;
    const db::Dataset& t = Q_Titulo;
    l.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(Numero(t, "Chave"));
    l.FieldByName("CODIGO_INSTRUCAO_COBRANCA")
        .SetAsFloat(rtl::StrToFloat(rtl::Trim(Edit_Instrucao.Text())));
    l.FieldByName("DESCRICAO_INSTRUCAO").SetAsString(Lb_Instrucao.Caption());
    const std::string codigoEspecie = rtl::Trim(Edit_Especie.Text());
    if (Edit_Especie.Enabled() && !codigoEspecie.empty())
        l.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(rtl::StrToFloat(codigoEspecie));
    else
        l.FieldByName("ID_ESPECIE_COBRANCA").Clear();
    l.FieldByName("NUMERO_TITULO").SetAsString(Texto(t, "Numero"));
    l.FieldByName("NUMERO_TITULO_BANCO").SetAsString(Texto(t, "NUMERO_TITULO_BANCO"));
    if (const db::Field* v = t.FindField("Vencimento"); v != nullptr && !v->IsNull())
        l.FieldByName("DATA_VENCIMENTO").SetAsDateTime(v->AsDateTime());
    l.FieldByName("VALOR").SetAsFloat(Numero(t, "Valor"));
    l.FieldByName("FAVORECIDO").SetAsString(Texto(t, "Favorecido").substr(0, 40));
    if (pnlContaCorrente.Visible())
        l.FieldByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetAsFloat(contaCorrenteSelecionada.getSequencialContaCorrente());
    else
        l.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
    if (especie) {
        l.FieldByName("DATA").SetAsDateTime(std::floor(DataHoraServidor()));
        l.FieldByName("COMPLEMENTO").SetAsString(codigoEspecie);
        l.FieldByName("OBSERVACAO").SetAsString(".");
    } else if (!data.empty() || !complemento.empty() || !observacao.empty()) {
        l.FieldByName("DATA").SetAsString(data);
        l.FieldByName("COMPLEMENTO").SetAsString(complemento);
        l.FieldByName("OBSERVACAO").SetAsString(observacao);
    }
}

void TF_Instrucao_Titulo::B_AdicionaClick(Component*) {
    if (!Q_Titulo.Active() || Q_Titulo.IsEmpty())
        return;
    if (pnlContaCorrente.Visible() && !VerificaConta(false))
        return;
    std::string tipo;
    bool complemento = false;
    if (!LeInstrucao(tipo, complemento))
        return;
    const bool especie = Edit_Especie.Enabled();
    const std::vector<db::Bookmark> selecionados = DBGrid1.SelectedRows();
    detalhe_->codigo_instrucao = Edit_Instrucao.Text();
    detalhe_->varios_titulos = selecionados.size() >= 2;
    PreparaLinha(tipo, complemento);
    auto aceita = [this] {
        Q_Instrucao.Post();
        valor_total += Quantia(Q_Instrucao, "VALOR");
    };
    if (selecionados.size() < 2) {
        PreencheLinha({}, {}, {}, especie);
        if (!especie && detalhe_->ShowModal() != mrOk) {
            Q_Instrucao.Cancel();
        } else {
            aceita();
        }
    } else {
        std::string data, texto, observacao;
        bool ok = true;
        if (!especie) {
            PreencheLinha({}, {}, {}, false);
            ok = detalhe_->ShowModal() == mrOk;
            if (ok) {
                data = Q_Instrucao.FieldByName("DATA").AsString();
                texto = Q_Instrucao.FieldByName("COMPLEMENTO").AsString();
                observacao = Q_Instrucao.FieldByName("OBSERVACAO").AsString();
            }
        }
        if (!ok) {
            Q_Instrucao.Cancel();
        } else {
            for (const db::Bookmark& b : selecionados) {
                Q_Titulo.GotoBookmark(b);
                if (Q_Instrucao.State() == db::DatasetState::Browse)
                    PreparaLinha(tipo, complemento);
                PreencheLinha(data,
                              devolucao ? Q_Instrucao.FieldByName("COMPLEMENTO").AsString() : texto,
                              observacao, especie);
                aceita();
            }
        }
    }
    DBGrid1.ClearSelection();
    Atualiza();
    AtualizaTotal();
}

void TF_Instrucao_Titulo::AtualizaTotal() {
    lbTotal.SetCaption(rtl::FormatFloat("0.00", valor_total.ToDouble()));
    B_Remove.SetEnabled(!Q_Instrucao.IsEmpty());
    B_Confirmar.SetEnabled(B_Remove.Enabled());
}

void TF_Instrucao_Titulo::B_RemoveClick(Component*) {
    if (Q_Instrucao.IsEmpty())
        return;
    valor_total -= Quantia(Q_Instrucao, "VALOR");
    Q_Instrucao.Delete();
    // In a return the title list is the order's own and stays as it is: the
    // titles are offered again as long as they are not confirmed.
    Atualiza();
    AtualizaTotal();
}

void TF_Instrucao_Titulo::B_ConfirmarClick(Component*) {
    std::vector<LinhaInstrucao> linhas;
    for (Q_Instrucao.First(); !Q_Instrucao.Eof(); Q_Instrucao.Next()) {
        LinhaInstrucao l;
        l.titulo = Q_Instrucao.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        l.codigo = Q_Instrucao.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value();
        l.data = Q_Instrucao.FieldByName("DATA").Value();
        l.complemento = Q_Instrucao.FieldByName("COMPLEMENTO").Value();
        l.observacao = Q_Instrucao.FieldByName("OBSERVACAO").Value();
        l.especie = Q_Instrucao.FieldByName("ID_ESPECIE_COBRANCA").Value();
        l.conta = Q_Instrucao.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value();
        linhas.push_back(l);
    }
    try {
        // Normal mode: one transaction of its own; in a return, a savepoint
        // of the return's transaction, which its owner commits.
        db::Database::Savepoint trabalho(framework::DataBase());
        ConfirmaInstrucoes(linhas, devolucao,
                           contexto != nullptr ? contexto->idDevolucaoPedido : 0);
        trabalho.Keep();
    } catch (const velta::settlement::ETituloAlterado& e) {
        // Nothing of the list was written; it stays for the user to mend.
        MessageBox(e.Message(), ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    Reinicia();
    B_Confirmar.SetEnabled(false);
    B_Remove.SetEnabled(false);
    if (devolucao) {
        AbreTitulos(sql_devolucao_ +
                        "\n AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM"
                        " VELTA.CLAUSULA_IN WHERE CHAVE = 5)",
                    false);
    } else if (Edit_Instrucao.CanFocus()) {
        Edit_Instrucao.SetFocus();
    }
    MessageBox("Operação confirmada !", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
}

void TF_Instrucao_Titulo::Reinicia() {
    CriaListaTrabalho();
    if (!devolucao)
        Edit_Instrucao.SetText("");
    LimpaEspecie();
    Lb_Instrucao.SetCaption(devolucao ? Lb_Instrucao.Caption() : "");
    lbTotal.SetCaption(rtl::FormatFloat("0.00", valor_total.ToDouble()));
}

std::string TF_Instrucao_Titulo::ComplementoRetorno() {
    if (contexto == nullptr)
        return ".";
    DadosDevolucao d;
    if (contexto->composicaoRepresentante != nullptr &&
        contexto->composicaoRepresentante->Active() &&
        !contexto->composicaoRepresentante->IsEmpty())
        d.composicao = rtl::Trim(Texto(*contexto->composicaoRepresentante, "COMPOSICAO"));
    d.pedidoAgrupado = contexto->pedidoAgrupado;
    d.operacao = contexto->operacaoDevolucao;
    d.abrangencia = contexto->abrangencia;
    if (db::Dataset* itens = contexto->itensDevolvidos;
        itens != nullptr && itens->Active() && !itens->IsEmpty()) {
        d.totalDesconto = Quantia(*itens, "TOTAL_DESCONTO");
        d.totalDesconto2 = Quantia(*itens, "TOTAL_DESCONTO_2");
        d.totalIcmsSt = Quantia(*itens, "TOTAL_VALOR_ICMS_ST");
        d.totalGeral = Quantia(*itens, "TOTAL_GERAL");
        d.descontoSobrepreco = Quantia(*itens, "DESCONTO_SOBREPRECO");
    }
    return ComplementoDevolucao(d, Quantia(Q_Titulo, "VALOR_ABERTO"),
                                Quantia(Q_Titulo, "ABATIMENTO"), Quantia(Q_Titulo, "Valor"));
}

void TF_Instrucao_Titulo::cbPeriodoClick(Component*) {
    const bool marcado = cbPeriodo.Checked();
    for (Control* c : {static_cast<Control*>(&DateEdit1), static_cast<Control*>(&DateEdit2),
                       static_cast<Control*>(&rgData)})
        c->SetVisible(marcado);
    if (marcado) {
        DateEdit1.SetDate(std::floor(DataHoraServidor()));
        DateEdit2.SetDate(DateEdit1.Date());
        cbPastasFechadas.SetChecked(false);
    }
}

void TF_Instrucao_Titulo::cbPastasFechadasClick(Component*) {
    const bool marcado = cbPastasFechadas.Checked();
    for (Control* c :
         {static_cast<Control*>(&cbEspecieTitulo), static_cast<Control*>(&Edit_EspecieTitulo),
          static_cast<Control*>(&b_especieTitulo), static_cast<Control*>(&Lb_EspecieTitulo)})
        c->SetVisible(marcado);
    if (marcado) {
        cbEspecieTitulo.SetChecked(false);
        cbEspecieTituloClick(&cbEspecieTitulo);
        cbPeriodo.SetChecked(false);
        cbPeriodoClick(&cbPeriodo);
    } else {
        cbEspecieTitulo.SetChecked(false);
    }
}

void TF_Instrucao_Titulo::cbEspecieTituloClick(Component*) {
    const bool marcado = cbEspecieTitulo.Checked();
    Edit_EspecieTitulo.SetEnabled(marcado);
    Edit_EspecieTitulo.SetColor(marcado ? clWhite : clBtnFace);
    b_especieTitulo.SetEnabled(marcado);
    if (marcado && Edit_EspecieTitulo.CanFocus())
        Edit_EspecieTitulo.SetFocus();
}

void TF_Instrucao_Titulo::FormCloseQuery(Component*, bool& CanClose) {
    if (!devolucao || contexto == nullptr)
        return;
    const ContextoDevolucao& c = *contexto;
    std::string composicao;
    if (c.composicaoRepresentante != nullptr && c.composicaoRepresentante->Active() &&
        !c.composicaoRepresentante->IsEmpty())
        composicao = rtl::Trim(Texto(*c.composicaoRepresentante, "COMPOSICAO"));
    if (c.pedidoAgrupado != 0 || (c.operacaoDevolucao != 0 && c.operacaoDevolucao != 1) ||
        c.abrangencia != 1 || composicao == "O")
        return;
    const double codigo = Numero(Q_Parametros_Financeiro, "CODIGO_INSTRUCAO_INTEGRAL");
    db::Params p;
    p.CreateParam("pedido").SetAsFloat(c.pedidoDevolvido);
    p.CreateParam("codigo").SetAsFloat(codigo);
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(
        "SELECT /*PRG# 8010*/ I.COMPLEMENTO FROM VELTA_FIN.INSTRUCAO_TITULO I"
        "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "    ON R.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER"
        " WHERE R.SEQUENCIAL_PEDIDO = :pedido AND I.CODIGO_INSTRUCAO_COBRANCA = :codigo");
    q.ParamByName("pedido").SetAsFloat(c.pedidoDevolvido);
    q.ParamByName("codigo").SetAsFloat(codigo);
    q.Open();
    rtl::Currency soma;
    for (q.First(); !q.Eof(); q.Next())
        soma += rtl::Currency::FromDouble(NumeroComplemento(Texto(q, "COMPLEMENTO")));
    const rtl::Currency total =
        c.itensDevolvidos != nullptr && c.itensDevolvidos->Active() && !c.itensDevolvidos->IsEmpty()
            ? Quantia(*c.itensDevolvidos, "TOTAL_DESCONTO")
            : rtl::Currency();
    if (soma == total)
        return;
    if (MessageBox("Valor da Instrução (R$ " + rtl::FormatFloat("###,###,##0.00", soma.ToDouble()) +
                       ") não confere com o Valor Total da Devolução (R$ " +
                       rtl::FormatFloat("###,###,##0.00", total.ToDouble()) +
                       "). Deseja Continuar!",
                   ".:: Informação ::.", MB_YESNO | MB_ICONINFORMATION) == IDYES)
        return;
    // Only what this screen gave the return is withdrawn: its rows linked to
    // the return, of the titles it instructed.
    db::Params r;
    r.CreateParam("devolucao").SetAsFloat(c.idDevolucaoPedido);
    db::Database::Savepoint retira(framework::DataBase());
    // What a title-updating instruction changed in its title is given back first.
    {
        db::Statement retiradas = framework::DataBase().Prepare(
            "SELECT /*PRG# 8010*/ I.SEQUENCIAL_INSTRUCAO_RECEBER FROM VELTA_FIN.INSTRUCAO_TITULO I"
            " WHERE I.SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT D.SEQUENCIAL_INSTRUCAO_RECEBER"
            "        FROM VELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D WHERE D.ID_DEVOLUCAO_PEDIDO = "
            ":devolucao)"
            "   AND I.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
            "        WHERE CHAVE = 5)");
        retiradas.Bind(r);
        std::vector<double> chaves;
        while (retiradas.Step())
            chaves.push_back(retiradas.AsDouble(0));
        retiradas.Reset();
        for (const double chave : chaves) {
            db::Params d;
            d.CreateParam("instrucao").SetAsFloat(chave);
            framework::Execute(
                "BEGIN VELTA_FIN.PKG_INSTRUCAO_COBRANCA.DESFAZ_ATUALIZACAO_TITULO(:instrucao); "
                "END;",
                d);
        }
    }
    framework::Execute(
        "DELETE /*PRG# 8010*/ FROM VELTA_FIN.INSTRUCAO_TITULO"
        " WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT D.SEQUENCIAL_INSTRUCAO_RECEBER"
        "        FROM VELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D WHERE D.ID_DEVOLUCAO_PEDIDO = "
        ":devolucao)"
        "   AND SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
        "        WHERE CHAVE = 5)",
        r);
    framework::Execute(
        "DELETE /*PRG# 8010*/ FROM VELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"
        " WHERE ID_DEVOLUCAO_PEDIDO = :devolucao AND SEQUENCIAL_INSTRUCAO_RECEBER NOT IN"
        "       (SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM VELTA_FIN.INSTRUCAO_TITULO)",
        r);
    retira.Keep();
    LimpaClausulaIn(kChaveDevolucao);
    AbreTitulos(sql_devolucao_, false);
    CanClose = false;
}

void TF_Instrucao_Titulo::InstrucaoDevolucao(ContextoDevolucao& c, const std::string& sqlTitulos,
                                             double pedido, double codigo,
                                             const std::string& descricao, bool integral) {
    struct Modo {
        TF_Instrucao_Titulo& tela;
        ~Modo() {
            tela.devolucao = false;
            tela.contexto = nullptr;
        }
    } modo{*this};
    contexto = &c;
    devolucao = true;
    pedido_devolucao_ = pedido;
    sql_devolucao_ = sqlTitulos;
    AbreTitulos(sqlTitulos, false);
    for (Control* ctl : {static_cast<Control*>(&ComboBox1), static_cast<Control*>(&ComboBox2),
                         static_cast<Control*>(&B_Pesquisar)})
        ctl->SetEnabled(false);
    if (!integral)
        for (Control* ctl :
             {static_cast<Control*>(&cbPeriodo), static_cast<Control*>(&DBLookupComboBox1),
              static_cast<Control*>(&B_SelecionarTodos)})
            ctl->SetEnabled(false);
    Edit_Instrucao.SetText(codigo != 0 ? rtl::FloatToStr(codigo) : "");
    Lb_Instrucao.SetCaption(descricao);
    ShowModal();
}

VELTA_REGISTER_FORM(TF_Instrucao_Titulo)
