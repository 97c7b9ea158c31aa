# Installs the build into a scratch prefix and checks that each file a player, a desktop and a
# package manager need is there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/dukatowo bin/dukatowo-baza
          share/dukatowo-domyslne/pytania.pdm share/dukatowo-domyslne/conf.cfg
          share/dukatowo-domyslne/q.dkw share/dukatowo-domyslne/scores.dkw
          share/dukatowo-domyslne/home.htm share/dukatowo-domyslne/kolejnosc.pdm
          share/applications/dukatowo.desktop share/icons/hicolor/256x256/apps/dukatowo.png
          share/metainfo/pl.dukatowo.Dukatowo.metainfo.xml
          share/man/man6/dukatowo.6 share/man/man1/dukatowo-baza.1
          share/doc/dukatowo/LICENSE)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The installed game answers --version without making a player's folder.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${PREFIX}/xdg
                        ${PREFIX}/bin/dukatowo --version
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^dukatowo [0-9]")
  message(FATAL_ERROR "the installed game gave: ${out}")
endif()
if(EXISTS ${PREFIX}/xdg/dukatowo)
  message(FATAL_ERROR "--version made the player's folder")
endif()
file(REMOVE_RECURSE ${PREFIX})
