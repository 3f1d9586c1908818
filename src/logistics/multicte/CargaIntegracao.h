#pragma once

// The request of AdicionarCarga (cargaIntegracao): one invoice of a load
// handed to the MultiCTe service with its recipient, sender, carrier,
// vehicles, driver, products, operation type, cargo type and closing flag.
// The members keep the names the service's contracts declare; the XML puts
// them in the order the request is assembled.

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace velta::logistics::multicte {

enum class TTipoPessoa { Fisica = 0, Juridica = 1 };

struct TEndereco {
    std::string bairro, cep, cidadeDescricao, cidadeIbge, inscricaoEstadual, logradouro, numero;
};

struct TPessoa {
    std::optional<bool> atualizarEnderecoPessoa;  // the sender only
    std::optional<bool> clienteExterior;          // the recipient only
    std::string cpfCnpj;
    int codigoAtividade = 0;
    TEndereco endereco;
    std::string nomeFantasia;  // the sender only
    std::string numeroCartaoCiot;
    std::string rgIe;
    std::string razaoSocial;
    TTipoPessoa tipoPessoa = TTipoPessoa::Juridica;
};

struct TEmpresa {
    std::string cnpj;
    TEndereco endereco;
    bool liberacaoParaPagamentoAutomatico = false;
    std::string nomeFantasia, rntrc, razaoSocial;
};

struct TModeloVeicular {
    std::string codigoIntegracao, descricao;
    int tipoModeloVeicular = 0;
};

struct TVeiculo {
    int tipoVeiculo = 0;  // Tracao 0, Reboque 1
    int tipoRodado = 0;
    int tipoCarroceria = 0;
    int tipoPropriedadeVeiculo = 0;
    std::string placa, renavam, rntrc, uf;
    long long capacidadeKg = 0;
    TModeloVeicular modelo;
};

struct TProduto {
    std::string codigoProduto, descricaoProduto, codigoGrupoProduto, descricaoGrupoProduto;
    rtl::Currency pesoLiquidoUnitario, pesoUnitario, quantidade, valorUnitario;
    std::string unidadeMedida;
};

struct TCargaIntegracao {
    TPessoa destinatario;
    std::string filial;                    // CodigoIntegracao of the company's branch
    std::optional<std::string> motorista;  // CPF of the load's driver
    std::string numeroCarga, numeroPedidoEmbarcador;
    rtl::Currency pesoBruto, pesoLiquido;
    TPessoa remetente;
    long long ordemEntrega = 0;
    rtl::Currency distancia;
    std::vector<TProduto> produtos;
    std::string tipoOperacaoCodigo, tipoOperacaoDescricao;
    std::string tipoCargaCodigo, tipoCargaDescricao;
    TEmpresa transportadora;
    // The traction vehicle (ORDEM 1) and the trailers in ORDEM order; no
    // traction vehicle sends no vehicle, trailer or model.
    std::optional<TVeiculo> tracao;
    std::vector<TVeiculo> reboques;
    bool fecharCargaAutomaticamente = false;
};

// The traction vehicle as sent: with trailers, the last trailer's model.
TVeiculo VeiculoEnviado(const TCargaIntegracao& carga);

// <cargaIntegracao>...</cargaIntegracao>.
std::string XmlCargaIntegracao(const TCargaIntegracao& carga);

// The body type and the wheel type of the fleet tables as the service
// numbers them ("05" is Sider, 6).
int TipoCarroceria(const std::string& codigo);
int TipoRodado(const std::string& codigo);

}  // namespace velta::logistics::multicte
