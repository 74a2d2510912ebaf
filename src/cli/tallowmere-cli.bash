# Bash completion for tallowmere-cli: its options, project files (.vbp) and
# groups (.vbg) and, after --module, the file names of the modules the
# project on the command line lists, as its module list shows them.
_tallowmere_cli_modules() {
  local project="$1"
  [[ -r "$project" ]] || return 0
  sed -n -e 's/\r$//' \
         -e 's/^\(Module\|Class\)=[^;]*; *//p' \
         -e 's/^\(Form\|UserControl\|PropertyPage\|Designer\|UserDocument\)=//p' "$project" |
    sed -e 's/.*[\\/]//'
}

_tallowmere_cli() {
  local cur="${COMP_WORDS[COMP_CWORD]}"
  local prev=""
  ((COMP_CWORD > 0)) && prev="${COMP_WORDS[COMP_CWORD - 1]}"
  local options="--help --version --all --module --dim --no-dim --private --no-private \
--public --no-public --remove --mark --format --no-format --strip-comments \
--error-handlers --no-error-handlers --json --quiet --verbose --list --layout --until-stable --diff \
--check --working-folder --sarif --keep --ignore-self-uses --ignore-missing --handlers --handler-template \
--take-back --undo-take-back --context"
  # Names with blanks stay whole: every list below has one entry a line.
  local IFS=$'\n'
  case "$prev" in
    --module)
      local word project=""
      for word in "${COMP_WORDS[@]}"; do
        [[ "${word,,}" == *.vbp ]] && project="$word"
      done
      COMPREPLY=($(compgen -W "$(_tallowmere_cli_modules "${project/#\~/$HOME}")" -- "$cur"))
      return 0
      ;;
    --sarif)
      COMPREPLY=($(compgen -o plusdirs -f -X '!*.sarif' -- "$cur"))
      return 0
      ;;
    --context)
      COMPREPLY=($(compgen -o plusdirs -f -X '!*.[vV][bB][pPgG]' -- "$cur"))
      return 0
      ;;
    --working-folder)
      COMPREPLY=($(compgen -d -- "$cur"))
      return 0
      ;;
    --handlers)
      COMPREPLY=($(compgen -W $'box\nreraise\nreraise-in-classes' -- "$cur"))
      return 0
      ;;
    --layout)
      COMPREPLY=($(compgen -W $'classic\nstructured' -- "$cur"))
      return 0
      ;;
    --handler-template | --keep)
      COMPREPLY=($(compgen -o plusdirs -f -- "$cur"))
      return 0
      ;;
  esac
  if [[ "$cur" == -* ]]; then
    COMPREPLY=($(compgen -W "${options// /$'\n'}" -- "$cur"))
    return 0
  fi
  COMPREPLY=($(compgen -o plusdirs -f -X '!*.[vV][bB][pPgG]' -- "$cur"))
}

complete -o filenames -F _tallowmere_cli tallowmere-cli
