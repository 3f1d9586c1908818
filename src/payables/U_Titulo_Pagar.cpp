// The payable-title list: its screen, the search and the status boxes.

#include "payables/U_Titulo_Pagar.h"

#include <cmath>
#include <utility>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "payables/IconesPagFor.h"
#include "payables/TituloPagarCriterios.h"
#include "payables/TituloPagarSql.h"
#include "payables/U_Titulo_Pagar_DataPagamento.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

TF_Titulo_Pagar::TF_Titulo_Pagar(Component* AOwner) : TF_EntryGrid2(AOwner, "F_Titulo_Pagar") {
    if (F_Titulo_Pagar == nullptr)
        F_Titulo_Pagar = this;
    SetCaption("Título a Pagar");
    SetBounds(0, 0, 1000, 600);
    ConfiguraConsultas();
    ConfiguraTela();
    MainTable = &Q_TituloPagar;
    Grid = &DBGrid1;
    OnCreate = Bind(this, &TF_Titulo_Pagar::FormCreate);
    OnShow = Bind(this, &TF_Titulo_Pagar::FormShow);
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    // The detail edits this form's query: it goes first.
    if (F_Titulo_Pagar_Detalhe != nullptr && F_Titulo_Pagar_Detalhe->Owner() == this) {
        ui::Free(F_Titulo_Pagar_Detalhe);
        F_Titulo_Pagar_Detalhe = nullptr;
    }
    if (F_Titulo_Pagar_DataPagamento != nullptr && F_Titulo_Pagar_DataPagamento->Owner() == this) {
        ui::Free(F_Titulo_Pagar_DataPagamento);
        F_Titulo_Pagar_DataPagamento = nullptr;
    }
    if (F_Titulo_Pagar == this)
        F_Titulo_Pagar = nullptr;
}

void TF_Titulo_Pagar::ConfiguraConsultas() {
    sql_titulo_pagar = SqlListaTitulosPagar();
    Q_TituloPagar.SQL().SetText(sql_titulo_pagar);
    ConfiguraGravacaoTitulosPagar(UpdateSQL1);
    Q_TituloPagar.SetUpdateObject(&UpdateSQL1);
    Q_TituloPagar.SetCachedUpdates(true);
    DS_TituloPagar.SetDataSet(&Q_TituloPagar);
    for (const char* p : {"EMPRESA", "CHAVE", "RETORNO_PAGFOR"})
        Q_TituloPagar.ParamByName(p).SetAsFloat(0);
    Q_TituloPagar.ParamByName("ABERTO").SetAsString("S");
    Q_TituloPagar.ParamByName("LIQUIDADO").SetAsString("N");
    Q_TituloPagar.ParamByName("VENCIDO").SetAsString("N");
    Q_TituloPagar.BeforeOpen = [this](db::Dataset& d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar.AfterOpen = [this](db::Dataset& d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar.AfterInsert = [this](db::Dataset& d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar.BeforePost = [this](db::Dataset& d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar.AfterEdit = [this](db::Dataset& d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar.BeforeDelete = [this](db::Dataset& d) { Q_TituloPagarBeforeDelete(d); };
    Q_TituloPagar.AfterPost = [this](db::Dataset& d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar.AfterScroll = [this](db::Dataset& d) { Q_TituloPagarAfterScroll(d); };
    Q_BloqueiaAlteracaoTitulo.SQL().SetText(
        "SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM VELTA_FIN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    Q_Empresa.SQL().SetText(
        "SELECT * FROM (SELECT /*PRG #4043*/ 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL"
        " UNION ALL SELECT E.CODIGO_EMPRESA,"
        " '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL"
        " FROM VELTA_FIS.EMPRESA E WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1) X"
        " ORDER BY RAZAO_SOCIAL");
    DSEmpresa.SetDataSet(&Q_Empresa);
}

void TF_Titulo_Pagar::ConfiguraTela() {
    B_Print.SetEnabled(true);
    B_Novo.OnClick = Bind(this, &TF_Titulo_Pagar::B_NovoClick);
    B_Recibo.SetParent(&ToolBar1);
    B_Recibo.SetCaption("&Recibo");
    B_Recibo.SetHint("Imprime o recibo de pagamento");
    B_Recibo.SetVisible(false);
    B_Recibo.OnClick = Bind(this, &TF_Titulo_Pagar::B_ReciboClick);
    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(72);
    struct Rotulo {
        Label* rotulo;
        const char* texto;
        int esquerda;
    };
    for (const Rotulo& r : {Rotulo{&Label1, "E&mpresa", 8}, Rotulo{&Label2, "&Campo", 276},
                            Rotulo{&Label3, "&Operador", 452}, Rotulo{&Label4, "Co&nteúdo", 548},
                            Rotulo{&Label5, "Situação", 720}}) {
        r.rotulo->SetParent(&Panel1);
        r.rotulo->SetCaption(r.texto);
        r.rotulo->SetBounds(r.esquerda, 4, 90, 13);
    }
    Combo_Empresa.SetParent(&Panel1);
    Combo_Empresa.SetBounds(8, 20, 260, 21);
    Combo_Empresa.SetListSource(&DSEmpresa);
    Combo_Empresa.SetKeyField("CODIGO_EMPRESA");
    Combo_Empresa.SetListField("RAZAO_SOCIAL");
    Combo_Empresa.OnCloseUp = Bind(this, &TF_Titulo_Pagar::Combo_EmpresaCloseUp);
    ComboBox1.SetParent(&Panel1);
    ComboBox1.SetStyle(ComboBoxStyle::csDropDownList);
    ComboBox1.SetBounds(276, 20, 170, 21);
    for (const CampoPesquisaPagar& c : CamposPesquisaPagar())
        ComboBox1.Items().Add(c.item);
    ComboBox1.SetItemIndex(0);
    ComboBox1.OnChange = Bind(this, &TF_Titulo_Pagar::ComboBox1Change);
    ComboBox2.SetParent(&Panel1);
    ComboBox2.SetStyle(ComboBoxStyle::csDropDownList);
    ComboBox2.SetBounds(452, 20, 90, 21);
    for (const std::string& o : OperadoresPagar(0))
        ComboBox2.Items().Add(o);
    ComboBox2.SetItemIndex(0);
    Word_Search.SetParent(&Panel1);
    Word_Search.SetBounds(548, 20, 164, 21);
    struct Opcao {
        RadioButton* botao;
        const char* texto;
        int esquerda;
    };
    for (const Opcao& o :
         {Opcao{&RadioMaiuscula, "&Maiúsculas", 8}, Opcao{&RadioMinuscula, "Mi&núsculas", 110},
          Opcao{&RadioIdentico, "&Idêntico", 212}}) {
        o.botao->SetParent(&Panel1);
        o.botao->SetCaption(o.texto);
        o.botao->SetBounds(o.esquerda, 48, 96, 17);
    }
    RadioMaiuscula.SetChecked(true);
    struct Caixa {
        CheckBox* caixa;
        const char* texto;
        int esquerda;
    };
    for (const Caixa& c : {Caixa{&CheckBox1, "Abertos", 720}, Caixa{&CheckBox2, "Liquidados", 808},
                           Caixa{&CheckBox3, "Vencidos", 896}, Caixa{&CheckBox4, "PagFor", 720}}) {
        c.caixa->SetParent(&Panel1);
        c.caixa->SetCaption(c.texto);
        c.caixa->SetBounds(c.esquerda, c.caixa == &CheckBox4 ? 46 : 22, 86, 17);
    }
    CheckBox1.SetChecked(true);
    CheckBox1.Font().FontColor = clNavy;
    CheckBox3.Font().FontColor = clRed;
    CheckBox2.OnClick = Bind(this, &TF_Titulo_Pagar::CheckBox2Click);
    CheckBox4.OnClick = Bind(this, &TF_Titulo_Pagar::CheckBox4Click);
    B_Pesquisa.SetParent(&Panel1);
    B_Pesquisa.SetCaption("&Pesquisar");
    B_Pesquisa.SetBounds(890, 42, 90, 24);
    B_Pesquisa.OnClick = Bind(this, &TF_Titulo_Pagar::B_PesquisaClick);

    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_TituloPagar);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetOptions(DBGrid1.Options() | dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"CODIGO_EMPRESA", "Empresa", 60},
          Coluna{"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
          Coluna{"CODIGO_ESPECIE", "Espécie", 60},
          Coluna{"NUMERO_TITULO", "Número", 80},
          Coluna{"CODIGO_FORNECEDOR", "Fornecedor", 76},
          Coluna{"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 200},
          Coluna{"DATA_VENCIMENTO", "Vencimento", 80},
          Coluna{"CIFRA", "Moeda", 50},
          Coluna{"VALOR", "Valor", 90},
          Coluna{"SITUACAO", "Situação", 80},
          Coluna{"RETORNO", "PagFor", 50},
          Coluna{"VALOR_ATUALIZADO", "Valor Atualizado", 110},
          Coluna{"VALOR_PAGO", "Valor Pago", 90},
          Coluna{"NUMERO_TITULO_BANCO", "Nº Título Banco", 110},
          Coluna{"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 104},
          Coluna{"DATA_BAIXA", "Liquidação", 80},
          Coluna{"CODIGO_TIPO_BAIXA", "Tipo Baixa", 72},
          Coluna{"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 170},
          Coluna{"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 124},
          Coluna{"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 136},
          Coluna{"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 186},
          Coluna{"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 160},
          Coluna{"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 112},
          Coluna{"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 170},
          Coluna{"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 150}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
    DBGrid1.OnDblClick = [this](Component* Sender) { B_AlteraClick(Sender); };
    for (auto [imagem, png] : {std::pair{&Image1, &IconePagForSemRetorno()},
                               std::pair{&Image2, &IconePagForAguardandoRetorno()}}) {
        imagem->SetParent(&Panel1);
        imagem->SetBounds(980, 4, 17, 16);
        imagem->SetPicture(*png);
        imagem->SetVisible(false);
    }
    DBGrid1.Columns(10).Alignment = Alignment::taCenter;
    DBGrid1.OnDrawColumnCell = [this](Component*, DBGridColumn& coluna, CellStyle& estilo) {
        // "PagFor": whether an electronic payment still awaits its return.
        if (coluna.Index() == 10) {
            const db::Field* retorno = Q_TituloPagar.FindField("RETORNO");
            const bool aguarda =
                retorno != nullptr && !retorno->IsNull() && retorno->AsFloat() != 0;
            estilo.Picture = &(aguarda ? Image2 : Image1).Picture();
            estilo.PictureLeft = 14;
            estilo.PictureTop = 2;
        }
        if (DBGrid1.CurrentRowSelected()) {
            estilo.TextColor = clWhite;
            return;
        }
        const db::Field& baixa = Q_TituloPagar.FieldByName("DATA_BAIXA");
        const db::Field& vencimento = Q_TituloPagar.FieldByName("DATA_VENCIMENTO");
        if (!baixa.IsNull())
            return;
        estilo.TextColor = !vencimento.IsNull() && std::floor(rtl::Now()) > vencimento.AsDateTime()
                               ? clRed
                               : clBlue;
    };
}

void TF_Titulo_Pagar::FormCreate(Component* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    if (F_Titulo_Pagar_Detalhe == nullptr)
        F_Titulo_Pagar_Detalhe = ui::Create<TF_Titulo_Pagar_Detalhe>(this);
    if (F_Titulo_Pagar_DataPagamento == nullptr)
        F_Titulo_Pagar_DataPagamento = ui::Create<TF_Titulo_Pagar_DataPagamento>(this);
    MainTable = &Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->MainTable = &Q_TituloPagar;
    v_origem = "O";
    vCapitalGiro = false;
    Q_BloqueiaAlteracaoTitulo.Close();
    Q_BloqueiaAlteracaoTitulo.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo.Open();
}

void TF_Titulo_Pagar::FormDestroy(Component* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    if (F_Titulo_Pagar_Detalhe != nullptr && F_Titulo_Pagar_Detalhe->Owner() == this) {
        ui::Free(F_Titulo_Pagar_Detalhe);
        F_Titulo_Pagar_Detalhe = nullptr;
    }
    if (F_Titulo_Pagar_DataPagamento != nullptr && F_Titulo_Pagar_DataPagamento->Owner() == this) {
        ui::Free(F_Titulo_Pagar_DataPagamento);
        F_Titulo_Pagar_DataPagamento = nullptr;
    }
}

void TF_Titulo_Pagar::B_NovoClick(Component*) {
    if (F_Titulo_Pagar_Detalhe == nullptr)
        return;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->b_parcela.SetEnabled(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::B_AlteraClick(Component* Sender) {
    if (F_Titulo_Pagar_Detalhe == nullptr || !Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    const auto quantos = [this](const char* campo) {
        const db::Field* f = Q_TituloPagar.FindField(campo);
        return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
    };
    bool altera = quantos("EXISTE_APROVACAO") <= 0 && quantos("EXISTE_VISTO") <= 0;
    if (!altera) {
        Q_BloqueiaAlteracaoTitulo.Close();
        Q_BloqueiaAlteracaoTitulo.ParamByName("CODIGO_EMPRESA")
            .SetValue(Q_TituloPagar.FieldByName("CODIGO_EMPRESA").Value());
        Q_BloqueiaAlteracaoTitulo.Open();
        const db::Field& campo = Q_BloqueiaAlteracaoTitulo.FieldByName("ALTERA_TITULO_PAGAR");
        altera = !Q_BloqueiaAlteracaoTitulo.IsEmpty() && !campo.IsNull() && campo.AsFloat() != 0;
    }
    if (altera) {
        detalhe.AtivaOuDesativa = true;
        TF_EntryGrid2::B_AlteraClick(Sender);
        detalhe.b_parcela.SetEnabled(false);
        detalhe.AlteraRegistro(Q_TituloPagar);
    } else {
        detalhe.AtivaOuDesativa = false;
        detalhe.MainTable = &Q_TituloPagar;
        detalhe.ShowModal();
    }
}

void TF_Titulo_Pagar::FormShow(Component* Sender) {
    Q_Empresa.Close();
    Q_Empresa.Open();
    Combo_Empresa.SetKeyValue(rtl::Variant(0));
    ComboBox1.SetItemIndex(0);
    ComboBox2.SetItemIndex(0);
    B_PesquisaClick(Sender);
    const rtl::Variant recibo = ValorConfiguracao("Recibo_Titulo_Pagar");
    B_Recibo.SetVisible(!recibo.IsNullOrEmpty() && recibo.AsFloat() == 1);
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = "T";
    TF_EntryGrid2::FormShow(Sender);
}

double TF_Titulo_Pagar::EmpresaCombo() const {
    const rtl::Variant& v = Combo_Empresa.KeyValue();
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

void TF_Titulo_Pagar::B_PesquisaClick(Component*) {
    Q_TituloPagar.Close();
    Q_TituloPagar.SQL().SetText(sql_titulo_pagar);
    Q_TituloPagar.ParamByName("EMPRESA").SetAsFloat(EmpresaCombo());
    Q_TituloPagar.ParamByName("CHAVE").SetAsFloat(0);
    Q_TituloPagar.ParamByName("ABERTO").SetAsString(CheckBox1.Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("LIQUIDADO").SetAsString(CheckBox2.Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("VENCIDO").SetAsString(CheckBox3.Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("RETORNO_PAGFOR").SetAsFloat(CheckBox4.Checked() ? 1 : 0);
    Q_TituloPagar.Open();
}

void TF_Titulo_Pagar::Combo_EmpresaCloseUp(Component*) {
    Q_TituloPagar.Close();
    Q_TituloPagar.ParamByName("EMPRESA").SetAsFloat(EmpresaCombo());
    Q_TituloPagar.ParamByName("CHAVE").SetAsFloat(0);
    Q_TituloPagar.ParamByName("ABERTO").SetAsString(CheckBox1.Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("LIQUIDADO").SetAsString(CheckBox2.Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("VENCIDO").SetAsString(CheckBox3.Checked() ? "S" : "N");
    Q_TituloPagar.Open();
}

void TF_Titulo_Pagar::ComboBox1Change(Component*) {
    ComboBox2.Items().Clear();
    for (const std::string& o : OperadoresPagar(ComboBox1.ItemIndex()))
        ComboBox2.Items().Add(o);
    ComboBox2.SetItemIndex(0);
}

void TF_Titulo_Pagar::CheckBox4Click(Component*) {
    if (!CheckBox4.Checked())
        return;
    CheckBox1.SetChecked(true);
    CheckBox3.SetChecked(true);
    if (CheckBox2.Checked()) {
        CheckBox2.SetChecked(false);
        CheckBox2Click(&CheckBox2);
    }
}

void TF_Titulo_Pagar::CheckBox2Click(Component*) {
    if (CheckBox4.Checked()) {
        CheckBox4.SetChecked(false);
        CheckBox4Click(&CheckBox4);
    }
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::Dataset&) {
    db::Query& q = Q_TituloPagar;
    // The parameters survive the change of the text.
    const auto numero = [&](const char* p) {
        return q.ParamByName(p).IsNull() ? 0.0 : q.ParamByName(p).AsFloat();
    };
    const double empresa = numero("EMPRESA");
    const double chave = numero("CHAVE");
    const double retorno = numero("RETORNO_PAGFOR");
    const std::string aberto = q.ParamByName("ABERTO").AsString();
    const std::string liquidado = q.ParamByName("LIQUIDADO").AsString();
    const std::string vencido = q.ParamByName("VENCIDO").AsString();

    std::string sql = q.SQL().Text();
    AtivaTrechosSQL(sql, SecoesTituloPagar(), false);
    std::vector<std::string> ligadas{"CRITERIO-U2"};
    if (!framework::FirstRow("SELECT 1 FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"
                             " AND NVL(VISUALIZAR_TITULO_PAGAR, 0) <> 0"))
        ligadas.emplace_back("CRITERIO-U");
    if (empresa != 0)
        ligadas.emplace_back("CRITERIO-E");
    if (retorno == 1)
        ligadas.emplace_back("CRITERIO-R");
    if (chave != 0) {
        ligadas.emplace_back("CRITERIO-01");
    } else {
        for (const std::string& s :
             SecoesSituacaoPagar(aberto == "S", liquidado == "S", vencido == "S"))
            ligadas.push_back(s);
    }
    const std::string texto = rtl::Trim(Word_Search.Text());
    const int campo = ComboBox1.ItemIndex();
    const bool pesquisa = !texto.empty() && campo >= 0;
    if (pesquisa)
        ligadas.push_back(SecaoCampoPagar(campo));
    AtivaTrechosSQL(sql, ligadas, true);
    if (pesquisa)
        AplicaOperadorPagar(sql, SecaoCampoPagar(campo), ComboBox2.Text());
    q.SQL().SetText(sql);

    q.ParamByName("EMPRESA").SetAsFloat(empresa);
    q.ParamByName("CHAVE").SetAsFloat(chave);
    q.ParamByName("RETORNO_PAGFOR").SetAsFloat(retorno);
    q.ParamByName("ABERTO").SetAsString(aberto);
    q.ParamByName("LIQUIDADO").SetAsString(liquidado);
    q.ParamByName("VENCIDO").SetAsString(vencido);
    q.ParamByName("HOJE").SetAsDateTime(std::floor(DataHoraServidor()));
    q.ParamByName("USUARIO").SetAsString(rtl::Trim(UsuarioBanco()));
    if (!pesquisa)
        return;
    const CampoPesquisaPagar& c = CamposPesquisaPagar()[static_cast<std::size_t>(campo)];
    db::Param& p = q.ParamByName(c.parametro);
    switch (c.tipo) {
        case TipoCampoPagar::Texto:
            p.SetAsString(TextoPesquisaPagar(texto, ComboBox2.Text(),
                                             RadioMaiuscula.Checked()   ? CaixaPagar::Maiusculas
                                             : RadioMinuscula.Checked() ? CaixaPagar::Minusculas
                                                                        : CaixaPagar::Identico));
            break;
        case TipoCampoPagar::Numero:
            p.SetAsFloat(rtl::StrToFloat(texto));
            break;
        case TipoCampoPagar::Data:
            p.SetAsDateTime(std::floor(rtl::StrToDate(texto)));
            break;
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::Dataset& d) {
    for (const char* c :
         {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO",
          "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
          "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO",
          "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"})
        if (db::Field* f = d.FindField(c))
            f->SetDisplayFormat(",0.00");
    for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (db::Field* f = d.FindField(c))
            f->SetDisplayFormat(",0.0000");
}

void TF_Titulo_Pagar::B_ExcluiClick(Component* Sender) {
    if (F_Titulo_Pagar_Detalhe != nullptr)
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty())
        return;
    if (MessageBox("Deseja excluir registro?", "Confirmação", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    db::Database& base = framework::DataBase();
    base.StartTransaction();
    try {
        Q_TituloPagar.Delete();
        Q_TituloPagar.ApplyUpdates();
        base.Commit();
        Q_TituloPagar.CommitUpdates();
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        Q_TituloPagar.CancelUpdates();
        throw;
    }
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar)
