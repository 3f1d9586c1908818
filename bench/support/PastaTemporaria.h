// A private temporary folder of a benchmark, removed with everything in it
// when its holder goes, also when the benchmark stops on an error or its
// set-up throws half-way. Hold it before whatever writes into it (a database
// file, generated documents), so that those are closed first. A fixture kept
// for the whole run and never freed (so that the application outlives it)
// leaves its folder to the end of the program, which removes it then.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace velta::bench {

class PastaTemporaria {
public:
    // A new folder "velta-bench-<nome>-XXXXXX" (or "velta-bench-XXXXXX") in
    // the system's temporary folder.
    explicit PastaTemporaria(const std::string& nome = {}) {
        std::string modelo = (std::filesystem::temp_directory_path() /
                              ("velta-bench-" + (nome.empty() ? "" : nome + "-") + "XXXXXX"))
                                 .string();
        if (mkdtemp(modelo.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        caminho_ = modelo;
        Abertas().Guarda(caminho_);
    }
    ~PastaTemporaria() {
        Remove(caminho_);
        Abertas().Esquece(caminho_);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::string& Caminho() const { return caminho_; }
    // The path of `arquivo` inside the folder.
    std::string operator/(const std::string& arquivo) const { return caminho_ + "/" + arquivo; }

private:
    static void Remove(const std::string& caminho) {
        std::error_code ignorado;
        std::filesystem::remove_all(caminho, ignorado);
    }

    // The folders whose holders are still alive; those left when the program
    // ends are removed then. Never freed itself, so that a holder that goes
    // after the end of the program (a fixture kept in a static) still finds it.
    class Registro {
    public:
        Registro() {
            std::atexit([] { Abertas().RemoveRestantes(); });
        }
        void Guarda(const std::string& caminho) {
            std::lock_guard<std::mutex> trava(mutex_);
            caminhos_.push_back(caminho);
        }
        void Esquece(const std::string& caminho) {
            std::lock_guard<std::mutex> trava(mutex_);
            caminhos_.erase(std::remove(caminhos_.begin(), caminhos_.end(), caminho),
                            caminhos_.end());
        }
        void RemoveRestantes() {
            std::lock_guard<std::mutex> trava(mutex_);
            for (const std::string& c : caminhos_)
                Remove(c);
            caminhos_.clear();
        }

    private:
        std::mutex mutex_;
        std::vector<std::string> caminhos_;
    };
    static Registro& Abertas() {
        static Registro* registro = new Registro;
        return *registro;
    }

    std::string caminho_;
};

}  // namespace velta::bench
