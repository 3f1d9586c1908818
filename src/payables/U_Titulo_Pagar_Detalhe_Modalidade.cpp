// The payment-modality dialog: creation, the show sequence, the paying
// bank with its page, the save with the Banrisul refusals and the update
// of the supplier's bank data.

#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/global/CodigoBarrasFebraban.h"

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "payables/ConsultaPagar.h"
#include "payables/PaginasBoletoBanco.h"
#include "payables/RegrasBancoModalidade.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/banks/U_Banco.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/settlement/LeitorCheque.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

constexpr const char* kIndisponivel = ".:: Opção Não Disponível ::.";

void Poe(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura = 21) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

template <typename T>
void Liga(T& c, db::DataSource* fonte, const char* campo) {
    c.SetDataSource(fonte);
    c.SetDataField(campo);
}

bool EmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Titulo_Pagar_Detalhe_Modalidade") {
    F_Titulo_Pagar_Detalhe_Modalidade = this;
    SetCaption("Modalidade de Pagamento");
    SetBounds(0, 0, 980, 740);
    auto* detalhe = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(AOwner);
    db::DataSource* fonte = detalhe != nullptr ? &detalhe->DS_Titulo_Modalidade : nullptr;

    B_AtualizaCadForn.SetParent(&ToolBar1);
    B_AtualizaCadForn.SetBounds(0, 0, 130, 26);
    B_AtualizaCadForn.SetCaption("&Atualizar Fornecedor");
    B_AtualizaCadForn.SetHint("Atualizar dados de conta corrente no cadastro do fornecedor");
    B_Leitor.SetParent(&ToolBar1);
    B_Leitor.SetBounds(130, 0, 70, 26);
    B_Leitor.SetCaption("&Leitor");
    B_Leitor.SetHint("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)");
    B_Leitor.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick);

    Panel_Banco.SetParent(this);
    Panel_Banco.SetAlign(Align::alTop);
    Panel_Banco.SetHeight(34);
    Poe(Label_Banco, Panel_Banco, 8, 10, 40, 13);
    Label_Banco.SetCaption("Banco");
    Poe(DBEdit2, Panel_Banco, 52, 6, 60);
    Liga(DBEdit2, fonte, "CODIGO_BANCO_MODALIDADE");
    Poe(SpeedButton6, Panel_Banco, 114, 6, 22);
    SpeedButton6.SetCaption("...");
    SpeedButton6.SetHint("Pesquisa Banco");
    Poe(SpeedButton7, Panel_Banco, 138, 6, 22);
    SpeedButton7.SetCaption("+");
    SpeedButton7.SetHint("Cadastrar Bancos");
    SpeedButton7.OnClick = [](Component*) { AbreCadastroBancos(); };
    Poe(DBText2, Panel_Banco, 166, 10, 400, 13);
    Liga(DBText2, fonte, "BANCO_MODALIDADE");

    pnlGeral.SetParent(this);
    pnlGeral.SetAlign(Align::alTop);
    pnlGeral.SetHeight(200);
    struct Campo {
        Label* rotulo;
        const char* legenda;
        DBEdit* edit;
        const char* campo;
        int esquerda, topo, largura;
    };
    for (const Campo& c : {
             Campo{&lblValor, "Valor", &edtValor, "VALOR", 8, 4, 110},
             Campo{&lblModalidade, "Modalidade", &edtModalidade, "MODALIDADE_PAGAMENTO", 130, 4,
                   60},
             Campo{&lblFinalidade, "Tipo Serviço", &edtFinalidade, "FINALIDADE_DOC", 200, 4, 60},
             Campo{&lblTipoConta, "Tipo Conta", &edtTipoConta, "TIPO_CONTA", 270, 4, 60},
             Campo{&lblValorDocumento, "Valor Documento", &edtValorDocumento, "VALOR_DOCUMENTO",
                   340, 4, 110},
             Campo{&lblFavorecido, "Favorecido", &edtFavorecido, "RAZAO_SOCIAL_FAVORECIDO", 8, 46,
                   300},
             Campo{&lblDocumento, "CPF/CNPJ", &edtDocumento, "CNPJ_CPF_FAVORECIDO", 460, 46, 140},
             Campo{&lblBancoFavorecido, "Banco Fav.", &edtBancoFavorecido,
                   "CODIGO_BANCO_FORNECEDOR", 8, 88, 60},
             Campo{&lblAgencia, "Agência", &edtAgencia, "CODIGO_AGENCIA_FORNECEDOR", 340, 88, 80},
             Campo{&lblConta, "Conta", &edtConta, "CONTA_CORRENTE_FORNECEDOR", 470, 88, 110},
             Campo{&lblCodigoBarra, "Código de Barras", &edtCodigoBarra, "CODIGO_BARRA_BOLETO", 8,
                   130, 400},
         }) {
        Poe(*c.rotulo, pnlGeral, c.esquerda, c.topo, c.largura, 13);
        c.rotulo->SetCaption(c.legenda);
        Poe(*c.edit, pnlGeral, c.esquerda, c.topo + 16, c.largura);
        Liga(*c.edit, fonte, c.campo);
    }
    // The plain barcode field takes a whole barcode of either kind, checked
    // before the row takes it; a typed line goes to the bank's page.
    edtCodigoBarra.OnEnter = [this](Component*) {
        VigiaCodigoBarra(EntradaCodigoPagamento::Qualquer);
    };
    edtCodigoBarra.OnExit = [this](Component*) { SaidaCodigoBarraGeral(); };
    Poe(lblTipoPessoa, pnlGeral, 316, 46, 80, 13);
    lblTipoPessoa.SetCaption("Pessoa");
    Poe(rgTipoPessoa, pnlGeral, 316, 58, 136, 30);
    rgTipoPessoa.SetColumns(2);
    rgTipoPessoa.Items().Assign({"Física", "Jurídica"});
    rgTipoPessoa.Values().Assign({"F", "J"});
    Liga(rgTipoPessoa, fonte, "TIPO_PESSOA_FAVORECIDO");
    Poe(txtBancoCredito, pnlGeral, 72, 108, 260, 13);
    Liga(txtBancoCredito, fonte, "BANCO_CREDITO");
    Poe(edtDigitoAgencia, pnlGeral, 424, 104, 30);
    Liga(edtDigitoAgencia, fonte, "DIGITO_AGENCIA_FORNECEDOR");
    Poe(edtDigitoConta, pnlGeral, 584, 104, 30);
    Liga(edtDigitoConta, fonte, "DIGITO_CONTA_FORNECEDOR");

    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    struct Pagina {
        TabSheet* aba;
        const char* legenda;
    };
    for (const Pagina& p : {Pagina{&TabBradesco, "Bradesco"}, Pagina{&TabHSBC, "HSBC"},
                            Pagina{&TabBrasil, "Banco do Brasil"}, Pagina{&TabReal, "Banco Real"},
                            Pagina{&TabUnibanco, "Unibanco"}, Pagina{&TabCitibank, "CitiBank"},
                            Pagina{&TabItau, "Itaú"}, Pagina{&TabSantander, "Santander"},
                            Pagina{&TabBradescoCNAB240, "Bradesco"}, Pagina{&TbSSicoob, "SICOOB"},
                            Pagina{&tabSofisa, "Sofisa"}, Pagina{&tabBanrisul, "Banrisul"},
                            Pagina{&tabSafra, "Safra"}}) {
        p.aba->SetPageControl(&PageControl1);
        p.aba->SetCaption(p.legenda);
        p.aba->SetTabVisible(false);
    }
    rgpBanrisulCamaraCompensacao.SetCaption("Câmara de Compensação");
    rgpBanrisulCamaraCompensacao.SetColumns(3);
    rgpBanrisulCamaraCompensacao.Items().Assign({"DOC", "TED", "PIX"});
    rgpBanrisulCamaraCompensacao.Values().Assign({"700", "018", "009"});
    Liga(rgpBanrisulCamaraCompensacao, fonte, "CODIGO_COMPENSACAO");
    ckb_Banrisul_tipo_chave_pix.SetCaption("Tipo PIX");
    ckb_Banrisul_tipo_chave_pix.SetColumns(5);
    ckb_Banrisul_tipo_chave_pix.Items().Assign(
        {"Telefone", "E-mail", "CPF/CNPJ", "Aleatória", "Dados Bancários"});
    ckb_Banrisul_tipo_chave_pix.Values().Assign({"01", "02", "03", "04", "05"});
    Liga(ckb_Banrisul_tipo_chave_pix, fonte, "TIPO_CHAVE");
    lblBanrisulChavePix.SetCaption("Chave PIX");
    Liga(edt_Banrisul_chave_pix, fonte, "CHAVE_PIX");

    // The banks' pages, panels and fields, from their tables.
    MontaAbasBanco(fonte);
    // Banrisul's account page: the clearing house, then the PIX panel with
    // the key kind, the key and the account type.
    {
        auto& conta = Controle<TabSheet>("tabBanrisulContaCorrente");
        auto& pix = Controle<Panel>("pnlBanrisulPix");
        const int topo = pix.Top();
        Poe(rgpBanrisulCamaraCompensacao, conta, 8, topo, 300, 40);
        Poe(pix, conta, 8, topo + 44, 600, 150);
        Poe(ckb_Banrisul_tipo_chave_pix, pix, 4, 4, 580, 40);
        Poe(lblBanrisulChavePix, pix, 4, 48, 80, 13);
        Poe(edt_Banrisul_chave_pix, pix, 4, 64, 400);
        Poe(Controle<DBRadioGroup>("ckb_Banrisul_tipo_conta_pix"), pix, 4, 90, 580, 56);
    }
    LigaQuatroBancos();
    LigaBancosCredito();
    LigaPix();
    MontaLeitor();
    for (const PaginaBoletoBanco& p : PaginasBoletoBanco())
        LigaPaginaBoleto(p);
    for (const PaginaContaTributoBanco& p : PaginasContaTributoBanco())
        LigaPaginaContaTributo(p);
    LigaTributos();
    PageControl1.OnChange = [this](Component*) { AjustaCamposModalidade(); };
    // The field grid takes no new rows; each scroll keeps the value typed.
    Q_Grid->BeforeInsert = [](db::Dataset&) { rtl::Abort(); };
    Q_Grid->BeforeScroll = [this](db::Dataset&) { SetaValorCampoBoleto(false); };
    Q_Grid->AfterScroll = [this](db::Dataset&) { SetaValorCampoBoleto(false); };

    DBEdit2.OnExit = Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit);
    DBEdit2.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            SpeedButton6.Click();
    };
    SpeedButton6.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click);
    B_AtualizaCadForn.OnClick =
        Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick);
    OnShow = Bind(this, &TF_Titulo_Pagar_Detalhe_Modalidade::FormShow);
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    if (F_Titulo_Pagar_Detalhe_Modalidade == this)
        F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar_Detalhe_Modalidade::Detalhe() const {
    return dynamic_cast<TF_Titulo_Pagar_Detalhe*>(Owner());
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::ModoDireto() const {
    const TF_Titulo_Pagar* lista = Detalhe() != nullptr ? Detalhe()->Lista() : nullptr;
    return lista != nullptr && lista->utiliza_devolucao != 0;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    V_ModalidadePagamento.clear();
    db::Query* q = Detalhe() != nullptr ? &Detalhe()->Q_Titulo_Modalidade : nullptr;
    const int banco =
        q != nullptr && q->Active()
            ? static_cast<int>(NumeroDe(q->FieldByName("CODIGO_BANCO_MODALIDADE").Value()))
            : 0;
    TabSheet* aba = nullptr;
    switch (banco) {
        case 1:
            aba = &TabBrasil;
            break;
        case 33:
            aba = &TabSantander;
            break;
        case 41:
            aba = &tabBanrisul;
            break;
        case 237:
            aba = rtl::Trim(leiaute_pagfor) == "CNAB 240" ? &TabBradescoCNAB240 : &TabBradesco;
            break;
        case 341:
            aba = &TabItau;
            break;
        case 356:
            aba = &TabReal;
            break;
        case 399:
            aba = &TabHSBC;
            break;
        case 409:
            aba = &TabUnibanco;
            break;
        case 422:
            aba = &tabSafra;
            break;
        case 637:
            aba = &tabSofisa;
            break;
        case 745:
            aba = &TabCitibank;
            break;
        case 756:
            aba = &TbSSicoob;
            break;
        default:
            break;
    }
    for (int i = 0; i < PageControl1.PageCount(); ++i)
        PageControl1.Pages(i)->SetTabVisible(PageControl1.Pages(i) == aba);
    if (aba != nullptr)
        PageControl1.SetActivePage(aba);
    if (QuatroBancos(banco))
        AbreListasPagamentoBanco();
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(Component* Sender) {
    TF_Titulo_Pagar_Detalhe* detalhe = Detalhe();
    if (detalhe == nullptr)
        return;
    db::Query& q = detalhe->Q_Titulo_Modalidade;
    // 1.
    FirstTabField = &DBEdit2;
    MainTable = &q;
    B_Novo.SetEnabled(!ModoDireto());
    // 2.
    if (q.State() == db::DatasetState::Edit)
        leiaute_pagfor = q.FieldByName("LEIAUTE_PAGFOR").AsString();
    fgtsVisto_ = q.FieldByName("PAGAMENTO_FGTS").AsString();
    // The slip pages start empty, entered by barcode.
    if (Q_Grid != nullptr)
        Q_Grid->Close();
    for (const PaginaBoletoBanco& p : PaginasBoletoBanco()) {
        Controle<Edit>(p.codigo).SetText("");
        Controle<RadioGroup>(p.grupo).SetItemIndex(0);
    }
    for (const PaginaContaTributoBanco& p : PaginasContaTributoBanco())
        Controle<RadioGroup>(p.grupo).SetItemIndex(0);
    // 4., 5.
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    // 6. The PagFor credit page's payee bank gives the row its name.
    {
        const std::string codigo = q.FieldByName("MODALIDADE_PAGAMENTO").AsString();
        if (codigo != "45" && codigo != "47" &&
            !rtl::Trim(Controle<DBEdit>("DBEdit19").Text()).empty())
            DBEdit19Exit(&Controle<DBEdit>("DBEdit19"));
    }
    // 10. A new row takes the supplier's account where it has none.
    db::Field* fornecedor = detalhe->MainTable != nullptr && detalhe->MainTable->Active()
                                ? detalhe->MainTable->FindField("CODIGO_FORNECEDOR")
                                : nullptr;
    if (q.State() == db::DatasetState::Insert && fornecedor != nullptr) {
        for (auto [coluna, origem] :
             {std::pair{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
              std::pair{"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
              std::pair{"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
              std::pair{"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
              std::pair{"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}}) {
            db::Field& f = q.FieldByName(coluna);
            if (!f.IsNull() && !rtl::Trim(f.AsString()).empty())
                continue;
            try {
                const rtl::Variant v = RetornaValorCampo(
                    "VELTA_MAT.FORNECEDOR", origem, "Codigo_Fornecedor", "", fornecedor->Value());
                if (!v.IsNullOrEmpty())
                    f.SetValue(v);
            } catch (const rtl::Exception&) {
                // A failed look-up leaves the column as it was.
            }
        }
    }
    // 11.
    const std::string modalidade = q.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    if (modalidade == "45" || (modalidade == "47" && q.State() == db::DatasetState::Edit)) {
        for (const char* c :
             {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            q.FieldByName(c).Clear();
        if (modalidade == "45")
            q.FieldByName("PIX_QRCODE").Clear();
        else
            for (const char* c : {"TIPO_CHAVE", "CHAVE_PIX"})
                q.FieldByName(c).Clear();
    }
    // 12.
    const double favorecido =
        detalhe->MainTable != nullptr && detalhe->MainTable->Active() &&
                detalhe->MainTable->FindField("CODIGO_FAVORECIDO") != nullptr
            ? NumeroDe(detalhe->MainTable->FieldByName("CODIGO_FAVORECIDO").Value())
            : 0;
    B_AtualizaCadForn.SetEnabled(favorecido == 0);
    // 14.
    if (detalhe->v_nota_entrada_fechado) {
        HabilitaControles(PageControl1, false);
        HabilitaControles(pnlGeral, false);
        for (Control* c :
             std::initializer_list<Control*>{&DBEdit2, &SpeedButton6, &SpeedButton7, &B_Novo,
                                             &B_Grava, &B_AtualizaCadForn, &B_Leitor})
            c->SetEnabled(false);
    }
    // 15. A separate payee keeps the payee's account.
    if (favorecido > 0) {
        for (DBEdit* e : {&edtBancoFavorecido, &edtAgencia, &edtDigitoAgencia, &edtConta,
                          &edtDigitoConta, &edtFavorecido, &edtDocumento}) {
            e->SetReadOnly(true);
            e->SetColor(clBtnFace);
        }
        rgTipoPessoa.SetReadOnly(true);
    }
    // 16.
    NovoCodBanco = NumeroDe(q.FieldByName("CODIGO_BANCO_FORNECEDOR").Value());
    ConfiguraLeitor();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreCadastroBancos() {
    // The bank register, shown and released; nothing of the row changes.
    auto* banco = Create<TF_Banco>(nullptr);
    try {
        banco->ShowModal();
    } catch (...) {
        Free(banco);
        throw;
    }
    Free(banco);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(Component*) {
    DBEdit2.SetFocus();
    if (F_PesquisaGlobal2 == nullptr || Detalhe() == nullptr)
        return;
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM VELTA_FIN.BANCO WHERE"
        " REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL ORDER BY NOME",
        2, 1, 1, pgStyle::pgWordSearch);
    if (v.IsNullOrEmpty())
        return;
    db::Query& q = Detalhe()->Q_Titulo_Modalidade;
    if (!EmEdicao(q))
        q.Edit();
    q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(NumeroDe(v));
    DBEdit2Exit(&SpeedButton6);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(Component*) {
    TF_Titulo_Pagar_Detalhe* detalhe = Detalhe();
    if (detalhe == nullptr)
        return;
    db::Query& q = detalhe->Q_Titulo_Modalidade;
    const double banco = NumeroDe(q.FieldByName("CODIGO_BANCO_MODALIDADE").Value());
    if (banco != 0) {
        // 1. The payee's default bank.
        if (EmEdicao(q)) {
            const auto padrao = LinhaPagar(
                "SELECT /*PRG #6018 */ NVL((SELECT M.CODIGO_BANCO_FORNECEDOR FROM"
                " VELTA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.ID_TITULO_PAGAR_MODALIDADE ="
                " :titulo_modalidade), NVL(F.CODIGO_BANCO, (SELECT MIN(C.CODIGO_BANCO) FROM"
                " VELTA_FIN.CONTA_CORRENTE_ENTIDADE C WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND"
                " C.ATIVA = 1))) FROM VELTA_FIN.TITULO_PAGAR T JOIN VELTA_MAT.FORNECEDOR F ON"
                " F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE T.SEQUENCIAL_TITULO_PAGAR ="
                " :titulo",
                {{"titulo_modalidade", q.FieldByName("ID_TITULO_PAGAR_MODALIDADE").Value()},
                 {"titulo", q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
            db::Field& favorecido = q.FieldByName("CODIGO_BANCO_FORNECEDOR");
            if (padrao && !padrao->values.at(0).IsNullOrEmpty() && !edtBancoFavorecido.ReadOnly() &&
                (q.State() == db::DatasetState::Edit || favorecido.IsNull()))
                favorecido.SetValue(padrao->values.at(0));
            q.FieldByName("BANCO_CREDITO")
                .SetValue(ValorPagar("SELECT /*PRG #6018 */ NOME FROM VELTA_FIN.BANCO WHERE"
                                     " CODIGO_BANCO = :banco",
                                     {{"banco", favorecido.Value()}}));
        }
        // 2., 3. The paying bank must take electronic remittances.
        const auto pagador = LinhaPagar(
            "SELECT /*PRG #6018 */ NOME, LEIAUTE_PAGFOR FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO ="
            " :banco AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL",
            {{"banco", rtl::Variant(banco)}});
        if (EmEdicao(q))
            q.FieldByName("BANCO_MODALIDADE")
                .SetValue(pagador ? pagador->values.at(0) : rtl::Variant::Null());
        leiaute_pagfor = pagador ? rtl::VarToStr(pagador->values.at(1)) : std::string();
        if (rtl::Trim(leiaute_pagfor).empty()) {
            MessageBox("Banco não Localizado! Por favor, verifique!", ".:: Advertência ::.",
                       MB_OK | MB_ICONERROR);
            for (int i = 0; i < PageControl1.PageCount(); ++i)
                PageControl1.Pages(i)->SetTabVisible(false);
            return;
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    TF_Titulo_Pagar_Detalhe* detalhe = Detalhe();
    if (detalhe != nullptr) {
        db::Query& q = detalhe->Q_Titulo_Modalidade;
        ExecutaOnExit();
        if (NumeroDe(q.FieldByName("CODIGO_BANCO_MODALIDADE").Value()) == 41) {
            const std::string modalidade = q.FieldByName("MODALIDADE_PAGAMENTO").AsString();
            const char* recusa = nullptr;
            if (rgpBanrisulCamaraCompensacao.ItemIndex() == 2 && modalidade != "45")
                recusa =
                    "Atenção: Somente é permitido PIX para Forma de Lançamento = "
                    "\"Transferências via PIX\"";
            else if (modalidade == "45" && ckb_Banrisul_tipo_chave_pix.ItemIndex() < 0)
                recusa =
                    "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                    "obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique";
            else if (modalidade == "45" && ckb_Banrisul_tipo_chave_pix.ItemIndex() < 4 &&
                     rtl::Trim(edt_Banrisul_chave_pix.Text()).empty())
                recusa =
                    "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                    "obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique";
            if (recusa != nullptr) {
                MessageBox(recusa, kIndisponivel, MB_OK | MB_ICONINFORMATION);
                rtl::Abort();
            }
        }
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(Component* Sender) {
    TF_Titulo_Pagar_Detalhe* detalhe = Detalhe();
    if (detalhe != nullptr &&
        detalhe->Q_Titulo_Modalidade.FieldByName("MODALIDADE_PAGAMENTO").AsString() == "45")
        DBM_chave_pixExit(Sender);
    if (!ModoDireto() || detalhe == nullptr) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    db::Query& q = detalhe->Q_Titulo_Modalidade;
    DBM_chave_pixExit(Sender);
    try {
        if (EmEdicao(q))
            q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    } catch (...) {
        if (!EmEdicao(q))
            q.Edit();
        throw;
    }
    Close();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(Component*) {
    TF_Titulo_Pagar_Detalhe* detalhe = Detalhe();
    if (detalhe == nullptr ||
        MessageBox("Confirma a atualização dos dados referente \r a banco, "
                   "agência e conta-corrente no cadastro do fornecedor?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    db::Query& q = detalhe->Q_Titulo_Modalidade;
    const int banco = static_cast<int>(NumeroDe(q.FieldByName("CODIGO_BANCO_MODALIDADE").Value()));
    const std::string modalidade = q.FieldByName("MODALIDADE_PAGAMENTO").AsString();
    const rtl::Variant fornecedor =
        detalhe->MainTable != nullptr ? detalhe->MainTable->FieldByName("CODIGO_FORNECEDOR").Value()
                                      : rtl::Variant::Null();
    const bool pix = (banco == 341 || banco == 237 || banco == 41 || banco == 637) &&
                     (modalidade == "45" || modalidade == "47");
    if (pix)
        DBM_chave_pixExit(&B_AtualizaCadForn);
    try {
        if (pix) {
            db::Params p;
            p.CreateParam("tipo_chave").SetValue(q.FieldByName("TIPO_CHAVE").Value());
            p.CreateParam("chave_pix").SetValue(q.FieldByName("CHAVE_PIX").Value());
            p.CreateParam("fornecedor").SetValue(fornecedor);
            framework::Execute(
                "UPDATE /*PRG #6018 */ VELTA_MAT.FORNECEDOR SET TIPO_CHAVE ="
                " :tipo_chave, CHAVE_PIX = :chave_pix WHERE CODIGO_FORNECEDOR ="
                " :fornecedor",
                p);
        } else {
            AtualizaContaFornecedor();
        }
    } catch (const rtl::Exception&) {
        MessageBox("Não foi possível atualizar os dados no cad. do forncedor!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor() {
    TF_Titulo_Pagar_Detalhe* detalhe = Detalhe();
    if (detalhe == nullptr || detalhe->MainTable == nullptr)
        return;
    db::Query& q = detalhe->Q_Titulo_Modalidade;
    const auto numero = [&q](const char* c) {
        const std::string t = rtl::Trim(q.FieldByName(c).AsString());
        return t.empty() ? rtl::Variant::Null() : rtl::Variant(rtl::StrToInt64(t));
    };
    db::Params p;
    p.CreateParam("codigo_banco").SetValue(numero("CODIGO_BANCO_FORNECEDOR"));
    p.CreateParam("codigo_agencia").SetValue(numero("CODIGO_AGENCIA_FORNECEDOR"));
    p.CreateParam("digito_agencia").SetValue(q.FieldByName("DIGITO_AGENCIA_FORNECEDOR").Value());
    p.CreateParam("conta_corrente").SetValue(numero("CONTA_CORRENTE_FORNECEDOR"));
    p.CreateParam("digito_conta").SetValue(q.FieldByName("DIGITO_CONTA_FORNECEDOR").Value());
    p.CreateParam("fornecedor")
        .SetValue(detalhe->MainTable->FieldByName("CODIGO_FORNECEDOR").Value());
    framework::Execute(
        "UPDATE /*PRG #6018 */ VELTA_MAT.FORNECEDOR SET codigo_banco = :codigo_banco,"
        " codigo_agencia = :codigo_agencia, digito_agencia = :digito_agencia,"
        " conta_corrente_fornecedor = :conta_corrente, digito_conta_corrente ="
        " :digito_conta WHERE codigo_fornecedor = :fornecedor",
        p);
    MessageBox("Dados atualizados!", ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Detalhe_Modalidade)
