#include "receivables/settlement/screens/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/settlement/screens/TrabalhoDialogo.h"

using namespace velta;
using namespace velta::ui;
using Tela = TF_Recebimento_Titulo_Conversao_Detalhe;

TF_Recebimento_Titulo_Conversao_Detalhe* F_Recebimento_Titulo_Conversao_Detalhe = nullptr;

namespace {

constexpr const char* kEmpresasConversao =
    "SELECT /*PRG# 8004*/ E.RAZAO_SOCIAL \"Empresa\", E.CODIGO_EMPRESA \"Código\""
    "  FROM VELTA_FIS.EMPRESA E WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"
    "   AND E.RAZAO_SOCIAL LIKE :WordSearch ORDER BY 1";

void PoeConversao(Control& c, WinControl& pai, int x, int y, int w, int h = 21) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

void RotuloConversao(Label& l, WinControl& pai, const char* texto, int x, int y, int w = 90) {
    PoeConversao(l, pai, x, y + 4, w, 13);
    l.SetCaption(texto);
}

std::string Nome(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}

}  // namespace

Tela::TF_Recebimento_Titulo_Conversao_Detalhe(Component* AOwner, std::string name)
    : TF_DetailGrid2(AOwner, std::move(name)) {
    SetCaption("Detalhes Recebimento");
    SetBounds(0, 0, 640, 520);
    WinControl& p = *this;
    struct Codigo {
        Label& rotulo;
        const char* texto;
        DBEdit& campo;
        const char* coluna;
        SpeedButton* botao;
        Control& nome;
        const char* colunaNome;
    };
    const Codigo codigos[] = {
        {lbLocal, "Local", edLocal, "CODIGO_EMPRESA_LOCAL", &bLocal, txLocal,
         "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
        {lbEmpresa, "Empresa", edEmpresa, "CODIGO_EMPRESA", &bEmpresa, txEmpresa, nullptr},
        {lbCliente, "Cliente", edCliente, "CODIGO_CLIENTE", nullptr, txCliente, nullptr},
        {lbEmpenho, "Empenho", edEmpenho, "CODIGO_EMPENHO", &bEmpenho, txEmpenho,
         "DESCRICAO_EMPENHO"},
        {lbEspecie, "Espécie", edEspecie, "CODIGO_ESPECIE", &bEspecie, txEspecie,
         "DESCRICAO_ESPECIE_TITULO"},
        {lbAgente, "Agente", edAgente, "CODIGO_REPRESENTANTE", &bAgente, txAgente,
         "RAZAO_SOCIAL_REPRESENTANTE"},
        {lbCobranca, "Espécie Cobrança", edCobranca, "ID_ESPECIE_COBRANCA", &bCobranca, txCobranca,
         "DESCRICAO_ESPECIE_COBRANCA"},
        {lbBanco, "Banco", edBanco, "CODIGO_BANCO", &bBanco, txBanco, nullptr},
        {lbMoeda, "Moeda", edMoeda, "CODIGO_INDICE", &bMoeda, txMoeda, "DESCRICAO_INDICE"},
    };
    int y = 48;
    for (const Codigo& c : codigos) {
        RotuloConversao(c.rotulo, p, c.texto, 12, y, 110);
        PoeConversao(c.campo, p, 128, y, 70);
        c.campo.SetDataField(c.coluna);
        if (c.botao != nullptr) {
            PoeConversao(*c.botao, p, 202, y, 21);
            c.botao->SetGlyph("search");
        }
        PoeConversao(c.nome, p, 230, y + 4, 390, 13);
        if (c.colunaNome != nullptr)
            static_cast<DBText&>(c.nome).SetDataField(c.colunaNome);
        y += 26;
    }
    edCliente.SetReadOnly(true);
    edCliente.SetColor(clBtnFace);
    RotuloConversao(lbNumero, p, "Número", 12, y);
    PoeConversao(edNumero, p, 108, y, 120);
    edNumero.SetDataField("NUMERO_TITULO");
    RotuloConversao(lbChave, p, "Chave", 240, y, 40);
    PoeConversao(txChave, p, 284, y + 4, 100, 13);
    txChave.SetDataField("SEQUENCIAL_TITULO_RECEBER");
    RotuloConversao(lbNumeroBanco, p, "Nº Título Banco", 400, y, 90);
    PoeConversao(edNumeroBanco, p, 494, y, 126);
    edNumeroBanco.SetDataField("NUMERO_TITULO_BANCO");
    y += 26;
    RotuloConversao(lbEmissao, p, "Emissão", 12, y);
    PoeConversao(edEmissao, p, 108, y, 100);
    edEmissao.SetDataField("DATA_EMISSAO");
    RotuloConversao(lbVencOriginal, p, "Vencimento Original", 216, y, 110);
    PoeConversao(edVencOriginal, p, 330, y, 100);
    edVencOriginal.SetDataField("DATA_VENCIMENTO_ORIGINAL");
    RotuloConversao(lbVencimento, p, "Vencimento", 440, y, 70);
    PoeConversao(edVencimento, p, 514, y, 100);
    edVencimento.SetDataField("DATA_VENCIMENTO");
    y += 26;
    RotuloConversao(lbValor, p, "Valor", 12, y);
    PoeConversao(edValor, p, 108, y, 100);
    edValor.SetDataField("VALOR");
    RotuloConversao(lbMulta, p, "Multa", 216, y, 50);
    PoeConversao(edMulta, p, 270, y, 80);
    edMulta.SetDataField("MULTA");
    RotuloConversao(lbMora, p, "Mora Diária", 360, y, 70);
    PoeConversao(edMora, p, 434, y, 80);
    edMora.SetDataField("MORA_DIARIA");
    y += 26;
    RotuloConversao(lbDesconto, p, "Desconto", 12, y);
    PoeConversao(edDesconto, p, 108, y, 60);
    edDesconto.SetDataField("DESCONTO");
    RotuloConversao(lbAte, p, "%  até", 172, y, 40);
    PoeConversao(edDataDesconto, p, 216, y, 100);
    edDataDesconto.SetDataField("DATA_DESCONTO");
    RotuloConversao(lbDespesas, p, "Despesas", 330, y, 60);
    PoeConversao(edDespesas, p, 394, y, 80);
    edDespesas.SetDataField("DESPESAS");
    y += 26;
    RotuloConversao(lbObservacao, p, "Observação", 12, y);
    PoeConversao(edObservacao, p, 108, y, 360, 44);
    edObservacao.SetDataField("OBSERVACAO");
    edObservacao.SetMaxLength(1024);
    PoeConversao(gbOrigem, p, 480, y - 4, 140, 48);
    gbOrigem.SetCaption("Origem");
    PoeConversao(txOrigem, gbOrigem, 8, 20, 120, 13);
    txOrigem.SetDataField("ORIGEM");
    FirstTabField = &edLocal;

    consultas_ = {
        {&edLocal, &bLocal, kEmpresasConversao, 2, true, &Tela::SaiLocal},
        {&edEmpresa, &bEmpresa, kEmpresasConversao, 2, true, &Tela::SaiEmpresa},
        {&edEspecie, &bEspecie,
         "SELECT /*PRG# 8004*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\""
         "  FROM VELTA_FIN.ESPECIE_TITULO ORDER BY DESCRICAO",
         2, false, &Tela::SaiEspecie},
        {&edAgente, &bAgente,
         "SELECT /*PRG# 8004*/ NOME \"Razão Social\", CODIGO_REPRESENTANTE \"Código\""
         "  FROM VELTA_FIN.REPRESENTANTE WHERE NOME LIKE :WordSearch ORDER BY 1",
         2, true, &Tela::SaiAgente},
        {&edEmpenho, &bEmpenho, "", 2, true, &Tela::SaiEmpenho},
        {&edCobranca, &bCobranca,
         "SELECT /*PRG# 8004*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\""
         "  FROM VELTA_FIN.ESPECIE_COBRANCA WHERE DESCRICAO LIKE :WordSearch ORDER BY 2",
         1, true, &Tela::SaiCobranca},
        {&edBanco, &bBanco,
         "SELECT /*PRG# 8004*/ NOME \"Nome\", CODIGO_BANCO \"Código\""
         "  FROM VELTA_FIN.BANCO WHERE NOME LIKE :WordSearch ORDER BY 1",
         2, true, &Tela::SaiBanco},
        {&edMoeda, &bMoeda,
         "SELECT /*PRG# 8004*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\""
         "  FROM VELTA_FIN.INDICE ORDER BY 1",
         2, false, &Tela::SaiMoeda},
    };
    for (const Consulta& c : consultas_) {
        c.campo->OnExit = [this, sai = c.sai](Component*) { (this->*sai)(); };
        c.botao->OnClick = [this, c](Component*) { Pesquisa(c); };
        c.campo->OnKeyDown = [this, c](Component*, Word& k, ShiftState) {
            if (k == VK_F3 && c.botao->Enabled())
                Pesquisa(c);
        };
    }
    edVencOriginal.OnExit = [this](Component*) {
        if (MainTable == nullptr || MainTable->State() != db::DatasetState::Insert)
            return;
        Poe("DATA_VENCIMENTO", MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
        edVencimento.SetEnabled(false);
        if (edMoeda.CanFocus())
            edMoeda.SetFocus();
    };
    edDesconto.OnEnter = [this](Component*) { edDataDesconto.SetEnabled(true); };
    edDataDesconto.OnEnter = [this](Component*) {
        if (MainTable == nullptr)
            return;
        const db::Field& d = MainTable->FieldByName("DESCONTO");
        if (!d.IsNull() && d.AsFloat() != 0)
            return;
        Poe("DATA_DESCONTO", rtl::Variant::Null());
        edDataDesconto.SetEnabled(false);
        if (edDespesas.CanFocus())
            edDespesas.SetFocus();
    };
    OnShow = Bind(this, &Tela::FormShow);
}

void Tela::Liga(db::DataSource* fonte) {
    for (DBEdit* c : {&edLocal, &edEmpresa, &edCliente, &edEmpenho, &edEspecie, &edAgente,
                      &edCobranca, &edBanco, &edMoeda, &edNumero, &edNumeroBanco, &edValor,
                      &edMulta, &edMora, &edDesconto, &edDespesas})
        c->SetDataSource(fonte);
    for (DBText* t :
         {&txLocal, &txChave, &txEmpenho, &txEspecie, &txAgente, &txCobranca, &txMoeda, &txOrigem})
        t->SetDataSource(fonte);
    for (DBDateEdit* d : {&edEmissao, &edVencOriginal, &edVencimento, &edDataDesconto})
        d->SetDataSource(fonte);
    edObservacao.SetDataSource(fonte);
}

void Tela::Poe(const char* campo, const rtl::Variant& valor) {
    if (MainTable != nullptr && MainTable->State() != db::DatasetState::Browse)
        MainTable->FieldByName(campo).SetValue(valor);
}

void Tela::FormShow(Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    const rtl::Variant plano = ValorConfiguracao("plano_contas_unificado");
    plano_contas_unificado =
        plano.IsNullOrEmpty() ? 0 : static_cast<int>(rtl::StrToIntDef(plano.AsString(), 0));
    lbEmpenho.SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    if (MainTable == nullptr)
        return;
    SaiEmpresa();
    SaiBanco();
    const rtl::Variant cliente =
        RetornaValorCampo("VELTA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "",
                          MainTable->FieldByName("CODIGO_CLIENTE").Value());
    txCliente.SetCaption(Nome(cliente));
    if (edLocal.CanFocus())
        edLocal.SetFocus();
}

void Tela::Pesquisa(const Consulta& c) {
    if (MainTable == nullptr)
        return;
    Owned<TF_PesquisaGlobal> p(Create<TF_PesquisaGlobal>(this));
    std::string sql = c.sql;
    if (c.campo == &edEmpenho) {
        sql =
            "SELECT /*PRG# 8004*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\""
            "  FROM VELTA_GER.EMPENHO E"
            "  JOIN VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
            " WHERE G.TIPO IN ('R', 'I') AND E.DESCRICAO LIKE :WordSearch";
        if (plano_contas_unificado == 1)
            sql +=
                " AND E.CODIGO_EMPENHO IN (SELECT C.CONTA FROM VELTA_FIS.CONTA_CONTABIL C"
                "  WHERE VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"
                "    AND (C.CODIGO_EMPRESA = :empresa OR C.CODIGO_EMPRESA IN (SELECT"
                "         F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
                "         WHERE F.CODIGO_EMPRESA_FILIAL = :empresa)))";
        sql += " ORDER BY 2";
    }
    p->Query.SQL().SetText(sql);
    if (c.campo == &edEmpenho && plano_contas_unificado == 1)
        p->Query.ParamByName("empresa").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
    p->ResultField = c.resultado;
    p->WordSearch = c.palavra;
    const rtl::Variant v = p->Open();
    if (v.IsNullOrEmpty())
        return;
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName(c.campo->DataField()).SetValue(v);
    (this->*c.sai)();
}

namespace {

rtl::Variant Valor(db::Query* q, const char* campo) {
    return q == nullptr ? rtl::Variant::Null() : q->FieldByName(campo).Value();
}

}  // namespace

void Tela::SaiLocal() {
    Poe("RAZAO_SOCIAL_EMPRESA_ORIGEM",
        RetornaValorCampo("VELTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                          Valor(MainTable, "CODIGO_EMPRESA_LOCAL")));
}

void Tela::SaiEmpresa() {
    txEmpresa.SetCaption(
        Nome(RetornaValorCampo("VELTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                               Valor(MainTable, "CODIGO_EMPRESA"))));
}

void Tela::SaiEspecie() {
    Poe("DESCRICAO_ESPECIE_TITULO",
        RetornaValorCampo("VELTA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                          Valor(MainTable, "CODIGO_ESPECIE")));
}

void Tela::SaiAgente() {
    Poe("RAZAO_SOCIAL_REPRESENTANTE",
        RetornaValorCampo("VELTA_FIN.REPRESENTANTE", "SUBSTR(NOME, 1, 40)", "CODIGO_REPRESENTANTE",
                          "", Valor(MainTable, "CODIGO_REPRESENTANTE")));
}

void Tela::SaiEmpenho() {
    const rtl::Variant codigo = Valor(MainTable, "CODIGO_EMPENHO");
    if (!codigo.IsNullOrEmpty())
        Poe("DESCRICAO_EMPENHO",
            RetornaValorCampo("VELTA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", codigo));
}

void Tela::SaiCobranca() {
    const rtl::Variant codigo = Valor(MainTable, "ID_ESPECIE_COBRANCA");
    if (!codigo.IsNullOrEmpty())
        Poe("DESCRICAO_ESPECIE_COBRANCA",
            RetornaValorCampo("VELTA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "",
                              codigo));
}

void Tela::SaiBanco() {
    const rtl::Variant codigo = Valor(MainTable, "CODIGO_BANCO");
    txBanco.SetCaption(
        codigo.IsNullOrEmpty()
            ? std::string()
            : Nome(RetornaValorCampo("VELTA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", codigo)));
}

void Tela::SaiMoeda() {
    if (MainTable == nullptr)
        return;
    const rtl::Variant codigo = MainTable->FieldByName("CODIGO_INDICE").Value();
    Poe("DESCRICAO_INDICE",
        RetornaValorCampo("VELTA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", codigo));
    const rtl::Variant mascara =
        RetornaValorCampo("VELTA_FIN.INDICE", "MASCARA", "CODIGO_INDICE", "", codigo);
    if (!mascara.IsNullOrEmpty())
        for (const char* c : {"VALOR", "MULTA", "DESPESAS"})
            MainTable->FieldByName(c).SetDisplayFormat(mascara.AsString());
}

void Tela::Grava() {
    ExecutaOnExit();
    velta::settlement::GravaNoTrabalho(*MainTable);
}

VELTA_REGISTER_FORM(TF_Recebimento_Titulo_Conversao_Detalhe)
