#pragma once

#include "core/vault/VaultSettings.h"

#include <exception>

namespace brivalen {

// Two copies of the vault identity file become one; two different vaults are refused.
namespace VaultFilesMerge {

class MergeError : public std::exception {
public:
    enum class Case { differentVaults };
    Case errorCase() const { return Case::differentVaults; }
    const char *what() const noexcept override { return "different vaults"; }
};

// The second copy with the larger schema version; throws MergeError when the identifiers differ.
VaultSettings merge(const VaultSettings &first, const VaultSettings &second);

} // namespace VaultFilesMerge

} // namespace brivalen
